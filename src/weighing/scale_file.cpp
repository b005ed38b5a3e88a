#include "weighing/scale_file.h"

#include <cmath>

#include "format/code_page.h"

namespace zitra::weighing {

namespace {

constexpr int kMettlerToledo = 6;

// Blanks added on the right up to the width, then cut to it.
QString fixedWidth(const QString& text, int width) {
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// The price as the listing's text shows it (15 significant digits), its whole part: 1249.9999999999998 reads
// "1250" first, as the scales have always been given it.
double shownHundredths(double price) {
    return QString::number(price, 'g', 15).toDouble();
}

QString scaleCode(int model, const QString& code) {
    QString field = fixedWidth(code.right(6), 6);
    if (model == 2)
        field.prepend(QStringLiteral("29"));
    else if (model == 5 || model == kMettlerToledo)
        field.prepend(QStringLiteral("27"));
    return field;
}

}  // namespace

const QStringList& scaleModels() {
    static const QStringList models{"CAS LP 1-LP2", "CAS LP 15", "BIZERBA",       "DENSI",
                                    "DIBAL",        "A CLAS",    "METTLER TOLEDO"};
    return models;
}

QString scaleFileExtension(int model) {
    return model == 0 ? QStringLiteral("plu") : QStringLiteral("txt");
}

QString scaleRecord(int model, const ScaleItem& item) {
    const bool lineEnd = model == 0 || model == 2 || model == 5 || model == kMettlerToledo;
    QString record;
    if (model == kMettlerToledo) {
        const qint64 price = std::llround(shownHundredths(item.priceHundredths));
        record = scaleCode(model, item.code).trimmed() + fixedWidth(item.name, 25) +
                 QStringLiteral("0000000") + QStringLiteral("%1").arg(price, 4, 10, QLatin1Char('0')) +
                 QStringLiteral("0000000000");
    } else {
        const QString separator = model == 0 || model == 2 ? QStringLiteral("\t") : QString();
        const int priceWidth = model == 0 || model == 2 ? 8 : 7;
        const qint64 price = qint64(std::trunc(shownHundredths(item.priceHundredths)));
        for (const QString& field :
             {fixedWidth(item.plu, 4), fixedWidth(item.name, 28), fixedWidth(item.name2, 28),
              fixedWidth(QString::number(price), priceWidth), fixedWidth(item.shelfLife, 3),
              fixedWidth(item.tare, 4), scaleCode(model, item.code), fixedWidth(item.department, 2),
              fixedWidth(item.contents, 3)})
            record += field + separator;
    }
    if (lineEnd)
        record += QStringLiteral("\r\n");
    return record;
}

QByteArray scaleFileBytes(int model, const std::vector<ScaleItem>& items) {
    QString text;
    for (const ScaleItem& item : items) text += scaleRecord(model, item);
    return format::toCodePage(text, format::CodePage::Windows1254);
}

}  // namespace zitra::weighing
