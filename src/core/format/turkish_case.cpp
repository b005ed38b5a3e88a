#include "format/turkish_case.h"

namespace zitra::format {

namespace {
constexpr char16_t kDotlessI = u'ı';
constexpr char16_t kDottedCapitalI = u'İ';
}  // namespace

QString toUpperTurkish(QStringView text) {
    // Unicode already maps ı to I; only i needs its Turkish capital before the general mapping.
    QString s = text.toString();
    s.replace(QLatin1Char('i'), QChar(kDottedCapitalI));
    return s.toUpper();
}

QString toLowerTurkish(QStringView text) {
    // Without this, Unicode lowers İ to "i" plus a combining dot, and I to a dotted i.
    QString s = text.toString();
    s.replace(QChar(kDottedCapitalI), QLatin1Char('i'));
    s.replace(QLatin1Char('I'), QChar(kDotlessI));
    return s.toLower();
}

}  // namespace zitra::format
