#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Single-byte Turkish code pages for the files outside devices read (scales, text printers, exports
// to older programs), converted through glibc's iconv.
namespace zitra::format {

enum class CodePage {
    Windows1254,  // Windows Turkish
    Dos857,       // DOS Turkish, for the text printer
};

// A character the code page cannot hold becomes one '?' (a pair of UTF-16 surrogates is one character);
// the rest of the text still converts. Throws std::runtime_error only when iconv lacks the code page.
QByteArray toCodePage(QStringView text, CodePage codePage);
// A byte the code page leaves undefined becomes '?'.
QString fromCodePage(QByteArrayView bytes, CodePage codePage);

}  // namespace zitra::format
