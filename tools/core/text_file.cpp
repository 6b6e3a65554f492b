#include "text_file.h"

#include "failure.h"
#include "utf8.h"

namespace {
[[noreturn]] void Refuse(const std::string& name, const char* encoding, size_t offset)
{
    throw CoreFailure(FailureKind::badInput, name + " is not " + encoding + " text (byte " + std::to_string(offset + 1) +
                                      "); save it as UTF-8 and try again; nothing was changed",
                      FailedCall{FailedCall::Step::notUtf8, name, 0, static_cast<long>(offset + 1),
                                 std::string(encoding) == "UTF-8" ? 8L : 16L});
}

unsigned char At(const std::string& bytes, size_t i)
{
    return static_cast<unsigned char>(bytes[i]);
}

// Offset of the first byte that does not begin a well-formed UTF-8 character, or npos.
size_t FirstBadUtf8Byte(const std::string& bytes, size_t from)
{
    size_t i = from;
    while (i < bytes.size()) {
        unsigned char lead = At(bytes, i);
        size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                      : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        if (!length) return i;
        // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        for (size_t k = 1; k < length; ++k) {
            // A broken sequence is reported at its first byte: that is the character to mend.
            if (i + k >= bytes.size()) return i;
            unsigned char next = At(bytes, i + k);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return i;
        }
        i += length;
    }
    return std::string::npos;
}

std::string Utf8FromUtf16(const std::string& bytes, bool bigEndian, const std::string& name)
{
    auto unit = [&](size_t i) -> unsigned {
        return bigEndian ? At(bytes, i) << 8 | At(bytes, i + 1) : At(bytes, i + 1) << 8 | At(bytes, i);
    };
    std::string out;
    size_t i = 2;  // after the byte order mark
    while (i < bytes.size()) {
        if (i + 1 >= bytes.size()) Refuse(name, "UTF-16", i);  // half a code unit at the end
        unsigned first = unit(i);
        if (first >= 0xDC00 && first <= 0xDFFF) Refuse(name, "UTF-16", i);
        if (first >= 0xD800 && first <= 0xDBFF) {
            if (i + 3 >= bytes.size()) Refuse(name, "UTF-16", i);
            unsigned second = unit(i + 2);
            if (second < 0xDC00 || second > 0xDFFF) Refuse(name, "UTF-16", i);  // the unpaired one
            out += Utf8OfCodePoint(0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
            i += 4;
        } else {
            out += Utf8OfCodePoint(first);
            i += 2;
        }
    }
    return out;
}
}  // namespace

namespace {
[[noreturn]] void RefuseWhole(const std::string& name, const std::string& why)
{
    throw CoreFailure(FailureKind::badInput, name + " " + why + "; nothing was changed");
}

// Text in UTF-32, or in UTF-16 without a byte order mark, shows itself by the NUL bytes
// beside the first character (JSON begins with one below U+0100); UTF-8 JSON has none.
void RefuseWideWithoutUtf16Mark(const std::string& bytes, const std::string& name)
{
    auto zero = [&](size_t i) { return i < bytes.size() && At(bytes, i) == 0; };
    const char* again = "; save it as UTF-8 and try again";
    bool utf32LittleEndian = bytes.compare(0, 4, std::string("\xFF\xFE\0\0", 4)) == 0 ||
                             (bytes.size() >= 4 && !zero(0) && zero(1) && zero(2) && zero(3));
    bool utf32BigEndian = bytes.size() >= 4 && zero(0) && zero(1) && (zero(2) || At(bytes, 2) == 0xFE) && !zero(3);
    if (utf32LittleEndian || utf32BigEndian)
        RefuseWhole(name, std::string("is UTF-32 text, and only UTF-8 and UTF-16 text is read") + again);
    if (bytes.size() >= 2 && zero(0) != zero(1))
        RefuseWhole(name, std::string("looks like UTF-16 text without a byte order mark (every other byte is 0), "
                                      "which cannot be told from other text") + again +
                              " (or as UTF-16 with a byte order mark)");
}

// Nothing but a byte order mark, spaces and line ends: there is no JSON to read.
void RefuseIfNoText(const std::string& bytes, const std::string& text, const std::string& name)
{
    if (text.find_first_not_of(" \t\r\n") != std::string::npos) return;
    if (bytes.empty()) RefuseWhole(name, "is empty; a file of no entries holds []");
    if (text.empty()) RefuseWhole(name, "holds only a byte order mark and no JSON; a file of no entries holds []");
    RefuseWhole(name, "holds only spaces and line ends, no JSON; a file of no entries holds []");
}
}  // namespace

std::string Utf8TextOf(const std::string& bytes, const std::string& name)
{
    RefuseWideWithoutUtf16Mark(bytes, name);
    std::string text;
    if (bytes.size() >= 2 && At(bytes, 0) == 0xFF && At(bytes, 1) == 0xFE) {
        text = Utf8FromUtf16(bytes, false, name);
    } else if (bytes.size() >= 2 && At(bytes, 0) == 0xFE && At(bytes, 1) == 0xFF) {
        text = Utf8FromUtf16(bytes, true, name);
    } else {
        size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        size_t bad = FirstBadUtf8Byte(bytes, start);
        if (bad != std::string::npos) Refuse(name, "UTF-8", bad);
        text = bytes.substr(start);
    }
    RefuseIfNoText(bytes, text, name);
    return text;
}
