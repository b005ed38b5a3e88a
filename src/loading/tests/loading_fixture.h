#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>

#include "db/change_counter.h"
#include "documents/family/slip_save.h"
#include "loading/loading_forms.h"
#include "loading/slip_document.h"
#include "loading/slip_member.h"
#include "loading/slip_store.h"
#include "testing/scripted_prompter.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighing/pallet_store.h"

namespace zitra::loading::test {

inline const QString kCompany = QString::fromUtf8(zitra::testing::kCompany);
inline const QDate kSlipDate{2026, 12, 18};
inline constexpr double kBuyer = 120;
inline constexpr double kOtherBuyer = 130;

// A company with a product, its crate, two buyers and the packed pallets of a batch.
class LoadingFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"yuklemeana", "yuklemedetay", "yuklemetoplam", "yuklenenpaletler",
                                     "kantargirispalet", "carihareket", "firma", "stok", "tahsilatdetay"});
        putStock("M01", "PORTAKAL", 0);
        putStock("K1", "KASA 1", 0.8);
        putAccount(kBuyer, "ALICI MEYVE");
        putAccount(kOtherBuyer, "İKİNCİ ALICI");
    }

    db::Database& db() { return zitra::testing::testDatabase(); }

    void putStock(const QString& code, const QString& name, double netWeight) {
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, GRUPKODU, GRUPKODU1, GRUPKODU2, NETAGIRLIK) VALUES "
            "(?, ?, ?, 4, 5, 6, ?)",
            {kCompany, code, name, netWeight});
    }
    void putAccount(double code, const QString& name, const QString& status = QStringLiteral("Aktif")) {
        db().exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU, DOVIZCINSI, FGRUP, FIRMAALTGRUP, "
            "FIRMAALTGRUP1, FIRMAALTGRUP2, HESAPTURU) VALUES (?, ?, ?, ?, 'TL', 7, 8, 9, 10, 2)",
            {kCompany, code, name, status});
    }
    // A packed pallet of the batch as the weighing station stores it: crate K1, 48 crates, pallet P1 of 22.
    void putPallet(double number, const QString& batch = QStringLiteral("12"), double buyer = kBuyer,
                   double gross = 800) {
        const double tare = weighing::palletTare(0.8, 48, 22);
        weighing::PalletRecord row{{"SIRKOD", kCompany},  {"FISTUR", weighing::kPackedPallet},
                                   {"GIRISKODU", number}, {"GIRISTARIHI", kSlipDate.addDays(-1)},
                                   {"PARTNO", batch},     {"BARKODU", QStringLiteral("27M01S%1").arg(number)},
                                   {"MALKODU", "M01"},    {"MALADI", "PORTAKAL"},
                                   {"KMALKODU", "K1"},    {"KMALADI", "KASA 1"},
                                   {"KASADARA", 0.8},     {"ADET", 48.0},
                                   {"PMALKODU", "P1"},    {"PMALADI", "PALET 1"},
                                   {"PALETDARA", 22.0},   {"BURUT", gross},
                                   {"DARA", tare},        {"NET", weighing::palletNet(gross, tare)},
                                   {"FIRKOD", buyer},     {"SERTIFIKA", "GLOBALGAP"},
                                   {"YUKLEMEFISNO", 0.0}};
        weighing::insertPallet(db(), row, zitra::db::saveMark());
    }
    double marker(double number) {
        return db()
            .scalar("SELECT YUKLEMEFISNO FROM kantargirispalet WHERE SIRKOD = ? AND GIRISKODU = ?",
                    {kCompany, number})
            .toDouble();
    }
    int count(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params).toInt();
    }

    PalletSelection selection(double slipNumber = 0, const QString& batch = QStringLiteral("12")) const {
        return {kCompany, kBuyer, batch, QDate(kSlipDate.year(), 1, 1), kSlipDate, slipNumber};
    }

    // A new slip of `perRow` pallets a row with every header field a save needs.
    SlipDocument newSlip(int perRow = 2) {
        SlipDocument slip;
        slip.perRow = perRow;
        slip.header = {{"SIRKOD", kCompany},     {"FISNO", nextSlipNumber(db(), kCompany)},
                       {"TARIH", kSlipDate},     {"PARTINO", "12"},
                       {"FIRKOD", kBuyer},       {"FIRMAADI", "ALICI MEYVE"},
                       {"DOVIZTURU", "TL"},      {"NAKLIYECI", "YOLCU NAKLİYAT"},
                       {"PLAKA", "07 ABC 123"},  {"SOFOR", "ALİ VELİ"},
                       {"SOFORTELEFON", "0532"}, {"GUMRUKFIRKOD", double(perRow)}};
        return slip;
    }
    // The slip filled from the batch as the batch call fills it, with the batch summary priced.
    SlipDocument batchSlip(int perRow = 2, double price = 2.5, double discount = 10) {
        SlipDocument slip = newSlip(perRow);
        double line = 0;
        layOutPallets(slip.rows, batchPallets(db(), selection(num(slip.header, "FISNO"))), perRow, [&] {
            return SlipRow{{"SIRA", ++line}};
        });
        slip.summary = batchSummary(db(), selection(num(slip.header, "FISNO")), false);
        for (SlipRow& entry : slip.summary) {
            entry.insert("SIRA", ++line);
            entry.insert("SATISFIYATI", price);
            entry.insert("ORAN", discount);
        }
        slip.currentRow = int(slip.rows.size()) - 1;
        return slip;
    }
};

// Stores the slip as its window's save stores it, through the family member; `slip` then holds the header
// as stored (its number among it). False, with the message in the test's failure, when it was refused.
inline bool storeSlip(SlipDocument& slip) {
    zitra::testing::ScriptedPrompter prompter;
    SlipEditor editor(
        zitra::testing::testDatabase(),
        {kCompany, QStringLiteral("1"), QStringLiteral("TL"), kSlipDate, QStringLiteral("Yönetici")},
        slip.perRow);
    editor.slipNew();
    for (auto it = slip.header.cbegin(); it != slip.header.cend(); ++it)
        if (editor.header().has(it.key()))
            editor.header().set(it.key(), it.value());
    for (const SlipRow& values : slip.rows) {
        const int row = editor.appendLine();
        editor.lines()[std::size_t(row)].copyFrom(values);
        editor.mirrorLineSync(row);
    }
    for (const SlipRow& values : slip.summary) {
        documents::DocRow entry = editor.newExtraLine(0);
        entry.copyFrom(values);
        editor.summary().push_back(entry);
    }
    const documents::CommandResult result =
        documents::slipSave(editor, {prompter, QDateTime(kSlipDate, QTime(10, 30)), {}});
    EXPECT_TRUE(result.done()) << result.message.toStdString();
    if (result.done())
        slip.header = editor.header().toMap();
    editor.close();
    return result.done();
}

// Every row of the tables as one text, sorted: two snapshots are equal when no row changed.
inline QStringList tableSnapshot(db::Database& db, const QStringList& tables) {
    QStringList out;
    for (const QString& table : tables) {
        for (const QVariantMap& row : db.rows(QStringLiteral("SELECT * FROM %1").arg(table))) {
            QStringList cells;
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                cells << it.key() + u'=' +
                             (it.value().isNull() ? QStringLiteral("NULL") : it.value().toString());
            out << table + u':' + cells.join(u'|');
        }
    }
    out.sort();
    return out;
}

// The windows of vehicle loading in a run logged in to the company, on the slip date's next day; every
// window is gone after the test.
class LoadingWindowFixture : public LoadingFixture {
  protected:
    void SetUp() override {
        LoadingFixture::SetUp();
        run.context.setDatabase(&db());
        auto& login = run.context.sirketBilgileri();
        login.SIRKOD = kCompany;
        login.UserName = QStringLiteral("Yönetici");
        login.UserCode = QStringLiteral("1");
        login.YETKI = QStringLiteral("A");  // the lists open a document for change only to roles "S" and "A"
        login.WorkDate = QStringLiteral("18.12.2026");
        run.clock.setToday(QDate(2026, 12, 19));
        registerLoadingForms(run.context.forms());
    }
    void TearDown() override { zitra::testing::deleteOwnerlessWindows(); }

    // The grid's column of the caption the user reads.
    static int columnOf(const QTableView* grid, const char* caption) {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(caption))
                return c;
        ADD_FAILURE() << caption;
        return 0;
    }

    zitra::testing::TestContext run;
};

inline const QStringList kSlipTables{"yuklemeana",       "yuklemedetay",     "yuklemetoplam",
                                     "yuklenenpaletler", "kantargirispalet", "carihareket"};

}  // namespace zitra::loading::test
