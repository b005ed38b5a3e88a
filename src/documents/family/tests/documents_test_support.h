#pragma once

#include <QDate>
#include <QString>

#include "documents/family/document_editor.h"
#include "documents/family/line_calc.h"
#include "documents/family/sales_side.h"
#include "testing/test_database.h"

namespace zitra::documents::test {

inline QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

inline EditorLogin login() {
    return {company(),
            QStringLiteral("1"),
            QStringLiteral("TL"),
            QDate(2026, 3, 10),
            QStringLiteral("Yönetici"),
            QStringLiteral("A"),
            QStringLiteral("DENEME LTD"),
            1,
            1};
}

// The sales invoice's numbering and pricing without its window: type 20, latest printed number by date.
inline DocumentProfile salesProfile() {
    DocumentProfile p;
    p.type = 20;
    p.className = QStringLiteral("Tsatisfaturasi");
    return p;
}

// A sales-side member with a window of the test's own class: type 20, the sales invoice's texts.
inline DocumentProfile salesWindowProfile(const char* className) {
    static const SalesSideTexts texts{
        QStringLiteral("Fatura No"), QStringLiteral("Sil F3"), {}, QStringLiteral("Fatura Dizayn"), nullptr};
    DocumentProfile p = salesSideProfile(texts);
    p.type = 20;
    p.className = QString::fromLatin1(className);
    return p;
}

// A member declared with nothing of its own: purchase prices and the highest printed number.
inline DocumentProfile purchaseProfile() {
    DocumentProfile p;
    p.type = 10;
    p.printedNumber = PrintedNumberProposal::Highest;
    p.priceSet = PriceSet::Purchase;
    return p;
}

inline void clearDocuments() {
    zitra::testing::clearTables({"stkfis", "stkdet", "stok", "firma", "carihareket", "musterisenetdetay",
                                 "mustericekdetay", "satici", "hizmetkarti"});
}

// A stock card with the columns a test names (code and name always).
inline void insertCard(const QString& code, const QString& name, const QVariantMap& values = {}) {
    QStringList columns{"SIRKOD", "KODU", "ADI", "SIRA"};
    static int sira = 0;
    QVariantList params{company(), code, name, ++sira};
    QStringList marks{"?", "?", "?", "?"};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        params << it.value();
        marks << "?";
    }
    zitra::testing::testDatabase().exec(
        QStringLiteral("INSERT INTO stok (%1) VALUES (%2)").arg(columns.join(", "), marks.join(", ")),
        params);
}

inline void insertAccount(double code, const QString& name, const QVariantMap& values = {}) {
    QStringList columns{"SIRKOD", "FIRKOD", "FIRMAADI"};
    QVariantList params{company(), code, name};
    QStringList marks{"?", "?", "?"};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        params << it.value();
        marks << "?";
    }
    zitra::testing::testDatabase().exec(
        QStringLiteral("INSERT INTO firma (%1) VALUES (%2)").arg(columns.join(", "), marks.join(", ")),
        params);
}

inline int headerRows(double type) {
    return zitra::testing::testDatabase()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE SIRKOD = ? AND FISTUR = ?"),
                {company(), type})
        .toInt();
}

// A line typed as the user does: code, name, unit, quantity, price and VAT rate, computed by the member's
// line calculation and finished.
inline int typedLine(DocumentEditor& editor, const QString& code, const QString& name, const QString& unit,
                     double quantity, double price, double vat) {
    const int row = editor.appendLine();
    DocRow& line = editor.lines()[std::size_t(row)];
    line.set("MALKODU", code);
    line.set("MALADI", name);
    line.set("BIRIMI", unit);
    line.set("MIKTAR", quantity);
    line.set("FIYATI", price);
    line.set("TUTAR", quantity * price);
    line.set("KDV", vat);
    lineCalc(line, std::nullopt, 1, editor.profile().lineCalcRules);
    editor.mirrorLineSync(row);
    return row;
}

}  // namespace zitra::documents::test
