// Stored figures of any size, as an earlier program may have left them, walked through every listing of the
// main program: each window built on the report frame, and each window that lists stored figures without it,
// is listed with its default filters first over ordinary rows, then with an amount of 1e20 and one of -1e20
// beside them. It stays open and shows its rows or says that it cannot add them up; it never answers "nothing
// found" where the ordinary rows alone were found.
#include <gtest/gtest.h>

#include <exception>

#include "testing/stored_figures_walk.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "zitra-app/testing/main_program_run.h"

namespace zitra::app::test {
namespace {

using testing::MainProgramRun;

constexpr double kOrdinary = 125.5;

// The rows that carry a figure, each written once with an ordinary amount and, for the walk, once with each
// figure of any size. The first "?" binds the company, the second the row's number, every further one the
// amount.
struct FigureRow {
    const char* what;
    const char* sql;
    const char* remove;  // binds the company and the row's number
};
const FigureRow kFigureRows[] = {
    {"sales invoice",
     "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRMAADI, DOVIZTURU, DOVIZKUR, "
     "DEPOKODU, DONEM, DONEMKODU, ODM, FISTUT, NETFISTUT, KDVTUT, KDV1, KDV1TOP, GENTUT) VALUES "
     "(?, 20, ?, 1, '2025-03-10', 120, 'LİMON A.Ş.', 'TL', 1, 1, 1, 1, 1, ?, ?, ?, 18, ?, ?)",
     "DELETE FROM stkfis WHERE SIRKOD = ? AND FISTUR = 20 AND FISNO = ?"},
    {"sales invoice line",
     "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, FIRKOD, FIRMAADI, MALKODU, MALADI, BIRIMI, "
     "DEPOKODU, DOVIZTURU, DOVIZKURU, KDV, KAYIT, DONEM, DONEMKODU, MIKTAR, FIYATI, TUTAR, KDVTUT, "
     "TOPLAMSATIRTUTARI) VALUES (?, 20, ?, 1, '2025-03-10', 120, 'LİMON A.Ş.', '1', 'PORTAKAL', "
     "'KG', 1, 'TL', 1, 18, 1, 1, 1, ?, ?, ?, ?, ?)",
     "DELETE FROM stkdet WHERE SIRKOD = ? AND FISTUR = 20 AND FISNO = ?"},
    {"purchase invoice",
     "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRMAADI, DOVIZTURU, DOVIZKUR, "
     "DEPOKODU, DONEM, DONEMKODU, ODM, FISTUT, NETFISTUT, KDVTUT, KDV1, KDV1TOP, GENTUT) VALUES "
     "(?, 10, ?, 1, '2025-03-10', 120, 'LİMON A.Ş.', 'TL', 1, 1, 1, 1, 1, ?, ?, ?, 18, ?, ?)",
     "DELETE FROM stkfis WHERE SIRKOD = ? AND FISTUR = 10 AND FISNO = ?"},
    {"purchase invoice line",
     "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, FIRKOD, FIRMAADI, MALKODU, MALADI, BIRIMI, "
     "DEPOKODU, DOVIZTURU, DOVIZKURU, KDV, KAYIT, DONEM, DONEMKODU, MIKTAR, FIYATI, TUTAR, KDVTUT, "
     "TOPLAMSATIRTUTARI) VALUES (?, 10, ?, 1, '2025-03-10', 120, 'LİMON A.Ş.', '1', 'PORTAKAL', "
     "'KG', 1, 'TL', 1, 18, 1, 1, 1, ?, ?, ?, ?, ?)",
     "DELETE FROM stkdet WHERE SIRKOD = ? AND FISTUR = 10 AND FISNO = ?"},
    {"stock slip",
     "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, DOVIZTURU, DOVIZKUR, DEPOKODU, DONEM, "
     "DONEMKODU, ODM, FISTUT, GENTUT) VALUES (?, 224, ?, '2025-03-10', 'TL', 1, 1, 1, 1, 1, ?, ?)",
     "DELETE FROM stkfis WHERE SIRKOD = ? AND FISTUR = 224 AND FISNO = ?"},
    {"stock slip line",
     "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, DEPOKODU, "
     "DOVIZTURU, DOVIZKURU, KAYIT, DONEM, DONEMKODU, MIKTAR, FIYATI, TUTAR, TOPLAMSATIRTUTARI) VALUES "
     "(?, 224, ?, 1, '2025-03-10', '1', 'PORTAKAL', 'KG', 1, 'TL', 1, 1, 1, 1, ?, ?, ?, ?)",
     "DELETE FROM stkdet WHERE SIRKOD = ? AND FISTUR = 224 AND FISNO = ?"},
    {"account ledger row",
     "INSERT INTO carihareket (SIRKOD, FIRKOD, FIRMAADI, TARIH, VADETARIHI, ISLEMTURU, BELGENO, FISNO, "
     "SIRA, DOVIZTURU, HESAPTURU, DONEM, DONEMKODU, BORC, TUTAR, DOVIZBORC, DOVIZTUTAR) VALUES "
     "(?, 120, 'LİMON A.Ş.', '2025-03-10', '2025-03-10', 20, '1', ?, 1, 'TL', 1, 1, 1, ?, ?, ?, ?)",
     "DELETE FROM carihareket WHERE SIRKOD = ? AND FISNO = ?"},
    {"bank ledger row",
     "INSERT INTO bankahareket (SIRKOD, FIRKOD, FIRMAADI, TARIH, VADETARIHI, ISLEMTURU, BELGENO, FISNO, "
     "SIRA, DOVIZTURU, BORC, TUTAR, DOVIZBORC, DOVIZTUTAR) VALUES "
     "(?, 5, 'ZİRAAT', '2025-03-10', '2025-03-10', 1, '1', ?, 1, 'TL', ?, ?, ?, ?)",
     "DELETE FROM bankahareket WHERE SIRKOD = ? AND FISNO = ?"},
    {"cash movement",
     "INSERT INTO kasaislem (SIRKOD, KODU, TARIH, TIPI, MAKBUZNO, KASAKODU, KASAADI, DOVIZTURU, TUTAR) "
     "VALUES (?, ?, '2025-03-10', 'GİRİŞ', 1, 1, 'MERKEZ KASA', 'TL', ?)",
     "DELETE FROM kasaislem WHERE SIRKOD = ? AND KODU = ?"},
    {"voucher line",
     "INSERT INTO muhasebefisdetay (SIRKOD, FISTUR, FISNO, DONEM, DONEMKODU, SIRA, BOLUM, ISYERI, "
     "TARIH, YIL, AY, GUN, HESAPKODU, HESAPADI, ANAHESAPKODU, ANAHESAPADI, DOVIZTURU, BORC, BORCDVZ) "
     "VALUES (?, 40, ?, 1, 1, 1, 0, 0, '2025-03-10', 2025, 3, 10, '191', 'İNDİRİLECEK KDV', 191, "
     "'İNDİRİLECEK KDV', 'TL', ?, ?)",
     "DELETE FROM muhasebefisdetay WHERE SIRKOD = ? AND FISTUR = 40 AND FISNO = ?"},
};

void removeFigureRows(double number) {
    for (const FigureRow& row : kFigureRows)
        testing::testDatabase().exec(QString::fromUtf8(row.remove),
                                     {QString::fromUtf8(testing::kCompany), number});
}

void writeFigureRows(double number, double amount) {
    db::Database& db = testing::testDatabase();
    for (const FigureRow& row : kFigureRows) {
        const QString sql = QString::fromUtf8(row.sql);
        QVariantList params{QString::fromUtf8(testing::kCompany), number};
        for (qsizetype i = 2; i < sql.count(u'?'); ++i) params << amount;
        db.exec(sql, params);
    }
}

// Windows that list stored figures without the report frame: what is typed into each before its list
// command, the command's button and the grid it lists into.
const testing::OtherListing kOtherListings[] = {
    {"TCarihesapesktresi", "Edit3", "120", "liste", "DBGrid1"},
    {"Tkasahesapeks", "Edit3", "1", "dxButton1", "cxGrid1"},
};

// A report that lists nothing until an option is chosen: the option's button, clicked before "Listele".
struct ChosenFirst {
    const char* className;
    const char* button;
};
const ChosenFirst kChosenFirst[] = {
    {"Tgenelrapor", "rg12"},  // "Satış Faturası"
};

class StoredFiguresTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testing::writeSeedCards();
        writeFigureRows(1, kOrdinary);
    }

    // Every window of the registry built on the report frame, listed with its default filters; the other
    // listings of the table likewise.
    testing::Listings listEverything(const QStringList& classes) {
        testing::Listings listed;
        const testing::ShownMessages messages = [this] { return run.messages(); };
        for (const QString& className : classes) {
            run.clearMessages();
            try {
                run.show(className);
            } catch (const std::exception& failure) {
                ADD_FAILURE() << className.toStdString() << " did not open: " << failure.what();
                run.closeShown();
                continue;
            }
            testing::listReportForms(className, run.shownWindows(), messages, listed, [&](QWidget& form) {
                for (const ChosenFirst& chosen : kChosenFirst)
                    if (className == QLatin1String(chosen.className))
                        testing::click(&form, QString::fromLatin1(chosen.button));
            });
            for (const testing::OtherListing& other : kOtherListings) {
                if (className != QLatin1String(other.className))
                    continue;
                QWidget* window = nullptr;
                for (QWidget* shown : run.shownWindows())
                    if (shown->objectName() == className)
                        window = shown;
                testing::listOther(other, window, messages, listed);
            }
            run.closeShown();
        }
        return listed;
    }

    MainProgramRun run;
};

TEST_F(StoredFiguresTest, everyListingStaysOpenAndShowsItsRowsOrSaysItCannotAddThemUp) {
    run.clock().setNow(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
    const testing::Listings ordinary = listEverything(run.classes());
    int found = 0;
    for (const auto& [key, listed] : ordinary) found += listed.rows ? 1 : 0;
    // The walk is worth something only when the seed reaches many listings.
    EXPECT_GT(ordinary.size(), 100u);
    EXPECT_GT(found, 20);
    // Listings that need a code or an option first, and those that once ended the program or answered
    // "nothing found" on such a figure, find the ordinary rows, so the walk holds them to it.
    for (const char* className : {"TCarihesapesktresi", "Tkasahesapeks", "Tgenelrapor", "Tstokgirpt",
                                  "Tstokrapgircik", "Tdepobazindastokraporu2"}) {
        const auto at = ordinary.find(QString::fromLatin1(className));
        ASSERT_NE(at, ordinary.end()) << className;
        EXPECT_TRUE(at->second.rows) << className << " listed no ordinary row: "
                                     << at->second.messages.join(u'|').toStdString();
    }
    QStringList listings;
    for (const auto& [key, listed] : ordinary)
        if (const QString className = key.section(u'#', 0, 0); !listings.contains(className))
            listings << className;

    // Each figure on its own: 1e20 and -1e20 on one account would cancel in any sum made in doubles.
    for (const double figure : {1e20, -1e20}) {
        writeFigureRows(2, figure);
        // Sums in the program's money and the server's rounding both meet it somewhere.
        EXPECT_GT(testing::expectEveryListingHolds(ordinary, listEverything(listings), figure), 0) << figure;
        removeFigureRows(2);
    }
}

}  // namespace
}  // namespace zitra::app::test
