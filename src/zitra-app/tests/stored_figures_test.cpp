// Stored figures of any size, as an earlier program may have left them, walked through every listing of the
// main program: each window built on the report frame, and each window that lists stored figures without it,
// is listed with its default filters first over ordinary rows, then with an amount of 1e20 and one of -1e20
// beside them. It stays open and shows its rows or says that it cannot add them up; it never answers "nothing
// found" where the ordinary rows alone were found.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <exception>
#include <map>

#include "report_form/listing_guard.h"
#include "report_form/report_form.h"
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

// A window that lists stored figures without the report frame: what is typed into it before its list
// command, the command's button and the grid it lists into.
struct OtherListing {
    const char* className;
    const char* field;
    const char* typed;
    const char* listButton;
    const char* grid;
};
const OtherListing kOtherListings[] = {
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

// What one listing showed.
struct Listed {
    bool open = false;
    bool rows = false;
    QStringList messages;
    QString emptyMessage;  // the window's "nothing found"
};

// Rows in the result grid or on one of the declared result pages; the totals grids do not count.
bool listedRows(const report_form::ReportForm& form) {
    if (!form.rows().empty())
        return true;
    for (const report_form::ReportDeclaration::ResultPage& page : form.declaration().resultPages)
        if (const QTableView* grid = form.pageGrid(page.name); grid && grid->model()->rowCount() > 0)
            return true;
    return false;
}

class StoredFiguresTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testing::writeSeedCards();
        writeFigureRows(1, kOrdinary);
    }

    // Every window of the registry built on the report frame, listed with its default filters; the other
    // listings of the table likewise.
    std::map<QString, Listed> listEverything(const QStringList& classes) {
        std::map<QString, Listed> listed;
        for (const QString& className : classes) {
            run.clearMessages();
            try {
                run.show(className);
            } catch (const std::exception& failure) {
                ADD_FAILURE() << className.toStdString() << " did not open: " << failure.what();
                run.closeShown();
                continue;
            }
            QList<QPointer<report_form::ReportForm>> forms;
            for (QWidget* window : run.shownWindows()) {
                if (auto* form = qobject_cast<report_form::ReportForm*>(window))
                    forms << form;
                for (auto* inner : window->findChildren<report_form::ReportForm*>()) forms << inner;
            }
            for (int i = 0; i < forms.size(); ++i) {
                report_form::ReportForm* form = forms[i];
                const QString key = forms.size() == 1 ? className : className + u'#' + QString::number(i);
                for (const ChosenFirst& chosen : kChosenFirst)
                    if (className == QLatin1String(chosen.className))
                        testing::click(form, QString::fromLatin1(chosen.button));
                auto* button = form->findChild<QPushButton*>(QStringLiteral("Listele"));
                if (button && button->isVisibleTo(form) && button->isEnabled())
                    button->click();
                else
                    form->list();
                QApplication::processEvents();
                Listed& result = listed[key];
                result.open = !forms[i].isNull() && forms[i]->isVisible();
                if (result.open) {
                    result.rows = listedRows(*forms[i]);
                    result.emptyMessage = forms[i]->declaration().emptyListMessage;
                }
                result.messages = run.messages();
            }
            for (const OtherListing& other : kOtherListings) {
                if (className != QLatin1String(other.className))
                    continue;
                QWidget* window = nullptr;
                for (QWidget* shown : run.shownWindows())
                    if (shown->objectName() == className)
                        window = shown;
                if (!window) {
                    ADD_FAILURE() << className.toStdString() << " showed no window";
                    continue;
                }
                QPointer<QWidget> kept = window;
                auto* field = testing::widget<QLineEdit>(window, QString::fromLatin1(other.field));
                field->setFocus();
                testing::typeText(field, QString::fromLatin1(other.typed));
                testing::click(window, QString::fromLatin1(other.listButton));
                QApplication::processEvents();
                Listed& result = listed[className];
                result.open = !kept.isNull() && kept->isVisible();
                if (result.open)
                    result.rows = testing::widget<QTableView>(window, QString::fromLatin1(other.grid))
                                      ->model()
                                      ->rowCount() > 0;
                result.messages = run.messages();
            }
            run.closeShown();
        }
        return listed;
    }

    MainProgramRun run;
};

// Over the ordinary rows alone and then with one figure of any size beside them: each listing that found the
// ordinary rows stays open and shows rows or the guard's message, never its "nothing found".
// Answers how many listings said they cannot add their figures up.
int expectEveryListingHolds(const std::map<QString, Listed>& ordinary,
                            const std::map<QString, Listed>& hostile, double figure) {
    const QString unsummable = report_form::unsummableFiguresMessage();
    int guarded = 0;
    for (const auto& [key, before] : ordinary) {
        const auto at = hostile.find(key);
        if (at == hostile.end()) {
            ADD_FAILURE() << key.toStdString() << " was not listed again";
            continue;
        }
        const Listed& after = at->second;
        guarded += after.messages.contains(unsummable) ? 1 : 0;
        const std::string where =
            key.toStdString() + " beside " + std::to_string(figure) + ": " +
            after.messages.join(u'|').toStdString() +
            " (over the ordinary rows alone: " + before.messages.join(u'|').toStdString() + ")";
        EXPECT_TRUE(after.open) << where;
        for (const QString& message : after.messages) {
            EXPECT_FALSE(message.contains(QLatin1String("outside the range"))) << where;
            EXPECT_FALSE(message.contains(QLatin1String("not a number"))) << where;
        }
        // Where the ordinary rows alone were not found, there is nothing to lose.
        if (!before.rows || (!before.emptyMessage.isEmpty() && before.messages.contains(before.emptyMessage)))
            continue;
        EXPECT_TRUE(after.rows || after.messages.contains(unsummable)) << where;
        if (!before.emptyMessage.isEmpty())
            EXPECT_FALSE(after.messages.contains(before.emptyMessage)) << where;
    }
    return guarded;
}

TEST_F(StoredFiguresTest, everyListingStaysOpenAndShowsItsRowsOrSaysItCannotAddThemUp) {
    run.clock().setNow(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
    const std::map<QString, Listed> ordinary = listEverything(run.classes());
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
        EXPECT_GT(expectEveryListingHolds(ordinary, listEverything(listings), figure), 0) << figure;
        removeFigureRows(2);
    }
}

}  // namespace
}  // namespace zitra::app::test
