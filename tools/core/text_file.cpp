#include "text_file.h"

#include "failure.h"

namespace {
[[noreturn]] void Refuse(const std::string& name, const char* encoding, size_t offset)
{
    throw FavoFailure(kExitUsage, name + " is not " + encoding + " text (byte " + std::to_string(offset + 1) +
                                      "); save it as UTF-8 and try again; nothing was changed");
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

void AppendUtf8(std::string& out, unsigned long codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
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
            AppendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
            i += 4;
        } else {
            AppendUtf8(out, first);
            i += 2;
        }
    }
    return out;
}
}  // namespace

std::string Utf8TextOf(const std::string& bytes, const std::string& name)
{
    if (bytes.size() >= 2 && At(bytes, 0) == 0xFF && At(bytes, 1) == 0xFE) return Utf8FromUtf16(bytes, false, name);
    if (bytes.size() >= 2 && At(bytes, 0) == 0xFE && At(bytes, 1) == 0xFF) return Utf8FromUtf16(bytes, true, name);
    size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    size_t bad = FirstBadUtf8Byte(bytes, start);
    if (bad != std::string::npos) Refuse(name, "UTF-8", bad);
    return bytes.substr(start);
}
