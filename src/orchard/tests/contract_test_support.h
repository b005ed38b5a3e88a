#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "testing/test_context.h"
#include "testing/test_database.h"

namespace zitra::orchard::test {

inline QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

inline db::Database& database() {
    return zitra::testing::testDatabase();
}

// A logged-in user of the test company on the test database, with three producers (1 "ALİ ÇİFTÇİ", 2 "VELİ
// BAHÇE", 3 "AYŞE TARIM", each in its own groups), two products ("ÜZÜM" and "LIMON") and no contracts.
inline std::unique_ptr<zitra::testing::TestContext> makeContractContext() {
    auto run = std::make_unique<zitra::testing::TestContext>();
    run->context.setDatabase(&database());
    auto& login = run->context.sirketBilgileri();
    login.SIRKOD = company();
    login.UserCode = QStringLiteral("7");
    login.UserName = QStringLiteral("Yönetici");
    login.YETKI = QStringLiteral("A");
    run->clock.setToday(QDate(2026, 12, 17));
    zitra::testing::clearTables(
        {"sozlesmebahce", "carihareket", "cks", "firma", "stok", "bolgetanimi", "kantargiris", "stkdet"});
    database().exec(
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, FGRUP, FIRMAALTGRUP, FIRMAALTGRUP1, "
                       "FIRMAALTGRUP2, HESAPTURU, VNO) VALUES (?, 1, 'ALİ ÇİFTÇİ', 11, 12, 13, 14, 15, "
                       "'111'), (?, 2, 'VELİ BAHÇE', 21, 22, 23, 24, 25, '222'), (?, 3, 'AYŞE TARIM', 31, "
                       "32, 33, 34, 35, '333')"),
        {company(), company(), company()});
    database().exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, GRUPKODU) VALUES (?, 'ÜZÜM', "
                                   "'ÜZÜM SULTANİ', 'KG', 5), (?, 'LIMON', 'LİMON', 'KG', 6)"),
                    {company(), company()});
    return run;
}

// A lump-sum contract of producer 1 for grapes, as the editor's fields would hold it.
inline QVariantMap lumpSum(double total = 50000, double quantity = 25000) {
    return {{"TARIH", QDate(2026, 12, 17)},
            {"TURU", "KABALA"},
            {"SOZLESMEADI", "BAĞ 2026"},
            {"BAHCEADI", "YUKARI BAĞ"},
            {"BELGENO", "S-9"},
            {"FIRKOD", 1.0},
            {"FIRMAADI", "ALİ ÇİFTÇİ"},
            {"MALKODU", "ÜZÜM"},
            {"MALADI", "ÜZÜM SULTANİ"},
            {"BIRIM", "KG"},
            {"MIKTAR", quantity},
            {"TUTAR", total},
            {"FIREORANI", 3.0},
            {"BOLGEADI", "MERKEZ"},
            {"BOLGEKODU", 4.0},
            {"TGKODU", 2.0}};
}

}  // namespace zitra::orchard::test
