#include "format/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>

namespace zitra::format {

namespace {

const char* iconvName(CodePage codePage) {
    return codePage == CodePage::Windows1254 ? "CP1254" : "IBM857";
}

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte, so we always move on).
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    return lead >= 0xC0 ? 2 : 1;
}

class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of `input`; what iconv refuses is replaced by `replacement`, skipping as many input
    // bytes as `unitLength` says one character takes.
    template <typename UnitLength>
    QByteArray convert(QByteArrayView input, QByteArrayView replacement, UnitLength unitLength) {
        QByteArray output;
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = static_cast<std::size_t>(input.size());
        char buffer[4096];
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
            const int error = errno;
            output.append(buffer, out - buffer);
            if (result != static_cast<std::size_t>(-1) || error == E2BIG) {
                continue;
            }
            // EILSEQ (cannot be held or undefined) or EINVAL (cut short at the end): skip one character.
            const std::size_t skip = std::min(unitLength(static_cast<unsigned char>(*in)), inLeft);
            in += skip;
            inLeft -= skip;
            output.append(replacement);
        }
        return output;
    }

  private:
    iconv_t handle_;
};

}  // namespace

QByteArray toCodePage(QStringView text, CodePage codePage) {
    Converter converter(iconvName(codePage), "UTF-8");
    return converter.convert(text.toUtf8(), "?", utf8Length);
}

QString fromCodePage(QByteArrayView bytes, CodePage codePage) {
    Converter converter("UTF-8", iconvName(codePage));
    return QString::fromUtf8(converter.convert(bytes, "?", [](unsigned char) { return std::size_t{1}; }));
}

}  // namespace zitra::format
