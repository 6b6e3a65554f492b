#!/usr/bin/env python3
"""The README and the manual in docs/ hold together: every relative link and picture names a
file that is there, every #anchor a heading of its page (as GitHub makes anchors), every page
of docs/ is linked from the README, and the README still begins with its two set-up commands.
usage: docs_links_test.py SOURCE_DIR"""
import os
import re
import sys

LINK = re.compile(r'!?\[[^\]]*\]\(([^)\s]+)\)')
FENCE = re.compile(r'^(```|~~~)')


def prose_lines(path):
    """The lines of a Markdown file outside fenced code blocks, inline code taken out."""
    inside = False
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            if FENCE.match(line):
                inside = not inside
                continue
            if not inside:
                yield number, re.sub(r'`[^`]*`', '', line.rstrip('\n'))


def anchors(path):
    """The anchors GitHub gives the headings of a page: lower case, punctuation dropped,
    spaces as hyphens, and -1, -2 ... after a heading met before."""
    seen = {}
    result = set()
    inside = False
    with open(path, encoding='utf-8') as f:
        for line in f:
            if FENCE.match(line):
                inside = not inside
                continue
            heading = re.match(r'^#{1,6} +(.*?) *#* *$', line)
            if inside or not heading:
                continue
            text = heading.group(1).replace('`', '').lower()
            slug = re.sub(r'[^\w\- ]', '', text).replace(' ', '-')
            count = seen.get(slug, 0)
            seen[slug] = count + 1
            result.add(slug if count == 0 else '%s-%d' % (slug, count))
    return result


def main():
    source = os.path.abspath(sys.argv[1])
    readme = os.path.join(source, 'README.md')
    docs = os.path.join(source, 'docs')
    pages = [readme] + sorted(os.path.join(docs, name) for name in os.listdir(docs) if name.endswith('.md'))
    failures = []
    linked_from_readme = set()
    for page in pages:
        shown = os.path.relpath(page, source)
        for number, line in prose_lines(page):
            for target in LINK.findall(line):
                if re.match(r'^[a-z]+:', target):
                    continue  # https:, mailto: and the like are not checked here
                file_part, _, anchor = target.partition('#')
                linked = os.path.normpath(os.path.join(os.path.dirname(page), file_part)) if file_part else page
                where = '%s:%d: %s' % (shown, number, target)
                if not os.path.exists(linked):
                    failures.append('%s names %s, which is not there' % (where, os.path.relpath(linked, source)))
                    continue
                if page == readme:
                    linked_from_readme.add(linked)
                if anchor and (not linked.endswith('.md') or anchor not in anchors(linked)):
                    failures.append('%s: %s has no heading with the anchor #%s' %
                                    (where, os.path.relpath(linked, source), anchor))
    for page in pages[1:]:
        if page not in linked_from_readme:
            failures.append('%s is not linked from README.md' % os.path.relpath(page, source))

    # The README begins with its title and then the block of the two set-up commands.
    with open(readme, encoding='utf-8') as f:
        start = [line.rstrip('\n') for line in f][:6]
    commands = [line.split('#')[0].strip() for line in start[3:5]]
    if not (start[0].startswith('# ') and start[2] == '```sh' and commands == ['make demo', 'make test']):
        failures.append('README.md does not begin with its title and the block of make demo and make test; '
                        'it begins: %r' % start)

    for failure in failures:
        print('FAILED: ' + failure)
    if not failures:
        print('%d pages: every link, picture and anchor found; every page linked from the README' % len(pages))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
