// The loading slip as a member of the document family: the save of the rows, the summary, the pallet markers
// and the one "400" sale row, the delete, the refusals, two windows on one slip, against the private
// database.
#include "documents/family/line_commands.h"
#include "documents/family/number_text.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/proven_whole.h"
#include "loading/slip_member.h"
#include "loading/tests/loading_fixture.h"
#include "testing/scripted_prompter.h"

namespace zitra::loading::test {
namespace {

using documents::CommandResult;
using documents::DocRow;
using session::Answer;

// Serves both as the fixture of the TEST_F cases and, through SlipRun, as an object built by hand,
// which is why its members are public. Slips exist here in two forms: SlipEditor, which the
// family's commands work on, and the plain SlipDocument that storeSlip writes directly.
class SlipMemberSave : public LoadingFixture {
  public:
    void SetUp() override {
        LoadingFixture::SetUp();
        for (double n = 1; n <= 5; ++n) putPallet(n);
    }
    // The test framework declares this pure virtual. The empty body lets SlipRun be created
    // outside a TEST_F, whose generated class overrides it.
    void TestBody() override {}

    zitra::testing::ScriptedPrompter prompter;

    documents::CommandServices services() {
        // The clock stands at 10:30 on the slip date, so two saves in one test see the same moment
        // and snapshots taken around them can be compared.
        return {prompter, QDateTime(kSlipDate, QTime(10, 30)), [](const QString&) { return false; }};
    }
    documents::EditorLogin login() const {
        // The saved rows repeat these values: the sale row is expected to carry "1" in USER and
        // "Yönetici" in KKULLANICI.
        return {kCompany, QStringLiteral("1"), QStringLiteral("TL"), kSlipDate, QStringLiteral("Yönetici")};
    }
    QVariantMap saleMovement(double number, double buyer = kBuyer) {
        const auto rows = db().rows(
            "SELECT * FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? AND BELGENO = ? AND "
            "ISLEMTURU = '400'",
            {kCompany, buyer, QString::number(number)});
        // Two matching rows give an empty map just as none does, so a non-empty result also proves
        // that the sale was posted once. The buyer is part of the search: a sale that moved to
        // another buyer is not found under the old one.
        return rows.size() == 1 ? rows.front() : QVariantMap{};
    }
    // A new slip with every header field a save needs, as the window fills them.
    std::unique_ptr<SlipEditor> newSlip(int perRow = 2) {
        auto slip = std::make_unique<SlipEditor>(db(), login(), perRow);
        // slipNew comes first because it gives the header its FISNO, which callers read right
        // after. The number is a proposal and not yet reserved: two new slips can hold the same
        // one until a save or headerUpsert settles it.
        slip->slipNew();
        DocRow& h = slip->header();
        for (const auto& [column, value] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"PARTINO", "12"},
                 {"FIRKOD", kBuyer},
                 {"FIRMAADI", QStringLiteral("ALICI MEYVE")},
                 {"DOVIZTURU", "TL"},
                 {"NAKLIYECI", QStringLiteral("YOLCU NAKLİYAT")},
                 {"PLAKA", "07 ABC 123"},
                 {"SOFOR", QStringLiteral("ALİ VELİ")},
                 {"SOFORTELEFON", "0532"}})
            h.set(QString::fromLatin1(column), value);
        return slip;
    }
    // Rows of pallets laid out as the batch call lays them, into the slip's lines.
    static void putRows(SlipEditor& slip, const std::vector<QVariantMap>& pallets) {
        std::vector<SlipRow> rows;
        // Five pallets at two to a row give three rows, the last with its second slot empty; at
        // three to a row they give two rows.
        layOutPallets(rows, pallets, slip.perRow(), [] { return SlipRow{}; });
        for (const SlipRow& values : rows) {
            const int row = slip.appendLine();
            slip.lines()[std::size_t(row)].copyFrom(values);
            // Called after copyFrom, so that it works on the pallet's values and not on those of
            // the fresh line.
            slip.mirrorLineSync(row);
        }
    }
    // The slip filled from the batch with the batch summary, price and discount typed without Enter.
    std::unique_ptr<SlipEditor> batchSlip(int perRow = 2, double price = 2.5, double discount = 10) {
        // This function and newSlip return editors and hide the functions of the same name in
        // LoadingFixture, so a test that wants a SlipDocument writes LoadingFixture::batchSlip.
        auto slip = newSlip(perRow);
        // The slip's own number is part of the selection, because pallets loaded on another slip
        // are left out of the batch.
        putRows(*slip, batchPallets(db(), selection(slip->header().num("FISNO"))));
        double line = 0;
        for (const SlipRow& entry : batchSummary(db(), selection(slip->header().num("FISNO")), false)) {
            // Extra block 0 is the summary. The values are set directly, without extraLineCell, so
            // INDIRIM and SATISTUTARI are not worked out here; a save or a later extraLineCell
            // call has to do it.
            DocRow row = slip->newExtraLine(0);
            row.copyFrom(entry);
            row.set("SIRA", ++line);
            row.set("SATISFIYATI", price);
            row.set("ORAN", discount);
            slip->summary().push_back(row);
        }
        return slip;
    }
    std::unique_ptr<SlipEditor> savedBatchSlip(int perRow = 2) {
        auto slip = batchSlip(perRow);
        const CommandResult result = documents::slipSave(*slip, services());
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value. On a
        // fresh database the slip gets number 1, which the tests that go on with opened(1) rely
        // on.
        EXPECT_TRUE(result.done()) << result.message.toStdString();
        return slip;
    }
    std::unique_ptr<SlipEditor> opened(double number, int perRow = 2) {
        auto slip = std::make_unique<SlipEditor>(db(), login(), perRow);
        // A slip is opened by number and buyer together, so the buyer is read from the stored
        // header first. If no such header exists, storedBuyer gives 0.
        EXPECT_TRUE(slip->openExisting(number, storedBuyer(number)));
        return slip;
    }
    double storedBuyer(double number) {
        return db()
            .scalar("SELECT FIRKOD FROM yuklemeana WHERE SIRKOD = ? AND FISNO = ?", {kCompany, number})
            .toDouble();
    }
    CommandResult remove(SlipEditor& slip) {
        // The answer has to be waiting before the command runs, since slipDelete asks its question
        // during the call.
        prompter.expectQuestion(QStringLiteral("Bodroyu Silmek"), Answer::Yes);
        return documents::slipDelete(slip, services());
    }
};

TEST_F(SlipMemberSave, aBatchOfFivePalletsIsLaidOutSummedPricedAndPostedOnce) {
    auto slip = batchSlip();
    ASSERT_EQ(slip->lines().size(), 3u);
    EXPECT_EQ(slip->lines()[2].num("PALETNO"), 5);
    ASSERT_EQ(slip->summary().size(), 1u);
    // Five pallets of 739.6 kg make 3698 kg net, and their tares add up to 110.
    EXPECT_DOUBLE_EQ(slip->summary()[0].num("NETMIKTAR"), 3698);
    EXPECT_DOUBLE_EQ(slip->summary()[0].num("PALETDARASI"), 110);

    // The price and discount were typed without Enter: the save prices the row itself.
    ASSERT_TRUE(documents::slipSave(*slip, services()).done());
    // 3698 kg at 2.5 is 9245; 10 percent of that is 924.5, which leaves 8320.5 for the sale row
    // and the header.
    EXPECT_DOUBLE_EQ(slip->summary()[0].num("INDIRIM"), 924.5);
    EXPECT_DOUBLE_EQ(slip->summary()[0].num("SATISTUTARI"), 8320.5);
    // Read after the save, because a save may give the slip another number than the one it was
    // started with.
    const double number = slip->header().num("FISNO");
    const QVariantMap sale = saleMovement(number);
    ASSERT_FALSE(sale.isEmpty());
    EXPECT_DOUBLE_EQ(sale.value("BORC").toDouble(), 8320.5);
    EXPECT_DOUBLE_EQ(sale.value("DOVIZBORC").toDouble(), 8320.5);
    EXPECT_EQ(sale.value("BNO").toString(), "B");
    EXPECT_EQ(sale.value("ONAY").toDouble(), 0);
    EXPECT_EQ(sale.value("ACIKLAMA").toString(), "Parti No:=12");
    EXPECT_EQ(sale.value("PARTINO").toString(), "12");
    EXPECT_EQ(sale.value("USER").toString(), "1");
    EXPECT_EQ(sale.value("FIRMAGRUP").toDouble(), 7);
    EXPECT_EQ(sale.value("KKULLANICI").toString(), "Yönetici");
    // A pallet's marker holds the number of the slip it is loaded on, and 0 when it is free.
    for (double n = 1; n <= 5; ++n) EXPECT_EQ(marker(n), number) << n;
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemedetay WHERE FISNO = ?", {number}), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemetoplam WHERE FISNO = ?", {number}), 1);
    const auto header =
        db().rows("SELECT * FROM yuklemeana WHERE SIRKOD = ? AND FISNO = ?", {kCompany, number});
    ASSERT_EQ(header.size(), 1u);
    EXPECT_DOUBLE_EQ(header.front().value("SATISTUTARI").toDouble(), 8320.5);
    EXPECT_DOUBLE_EQ(header.front().value("NETKG").toDouble(), 3698);
    // GUMRUKFIRKOD keeps the number of pallet slots to a row: 2 here, 3 for a slip laid out by
    // three.
    EXPECT_EQ(header.front().value("GUMRUKFIRKOD").toDouble(), 2);
    EXPECT_EQ(header.front().value("FIRKODTEMP").toDouble(), kBuyer);
    EXPECT_EQ(header.front().value("DKULLANICI").toString(), "Yönetici");

    // A second save updates the one movement in place; saved as it was, the movement stays as it stood, who
    // changed it last included.
    const QVariantMap before = saleMovement(number);
    ASSERT_TRUE(documents::slipSave(*slip, services()).done());
    EXPECT_EQ(count("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '400'"), 1);
    EXPECT_EQ(saleMovement(number), before);
    slip->close();
}

TEST_F(SlipMemberSave, aSaleRowTheEarlierStoreWroteIsUpdatedNeverDoubled) {
    // A slip saved before, its "400" row keyed by the slip number in BELGENO without a posting type.
    SlipDocument old;
    old.header = {{"SIRKOD", kCompany},     {"FISNO", nextSlipNumber(db(), kCompany)},
                  {"TARIH", kSlipDate},     {"PARTINO", "12"},
                  {"FIRKOD", kBuyer},       {"FIRMAADI", "ALICI MEYVE"},
                  {"DOVIZTURU", "TL"},      {"NAKLIYECI", "YOLCU NAKLİYAT"},
                  {"PLAKA", "07 ABC 123"},  {"SOFOR", "ALİ VELİ"},
                  {"SOFORTELEFON", "0532"}, {"GUMRUKFIRKOD", 2.0}};
    double line = 0;
    // The counter is captured by reference and runs on into the summary: the three pallet rows
    // take SIRA 1 to 3 and the summary row below takes 4.
    layOutPallets(old.rows, batchPallets(db(), selection(1)), 2, [&] { return SlipRow{{"SIRA", ++line}}; });
    old.summary = batchSummary(db(), selection(1), false);
    for (SlipRow& entry : old.summary) {
        entry.insert("SIRA", ++line);
        entry.insert("SATISFIYATI", 2.0);
    }
    ASSERT_TRUE(storeSlip(old));
    // The row as the earlier store wrote it: keyed by the slip number, without a posting type or trade group.
    db().exec("DELETE FROM carihareket");
    // 7396 is 3698 kg at the stored price of 2.0 with no discount. The new price and discount must
    // turn this same row into 8320.5.
    db().exec(
        "INSERT INTO carihareket (SIRKOD, FIRKOD, BELGENO, FISNO, ISLEMTURU, KAYNAKFISTUR, BORC, TUTAR, BNO) "
        "VALUES (?, ?, '1', 1, '400', 0, 7396, 7396, 'B')",
        {kCompany, kBuyer});

    auto slip = opened(1);
    ASSERT_EQ(slip->summary().size(), 1u);
    slip->summary()[0].set("SATISFIYATI", 2.5);
    slip->summary()[0].set("ORAN", 10.0);
    ASSERT_TRUE(documents::slipSave(*slip, services()).done());
    // Counts the whole table, not just the "400" rows, so a second row under any key would fail
    // the test.
    EXPECT_EQ(count("SELECT COUNT(*) FROM carihareket"), 1);
    EXPECT_DOUBLE_EQ(saleMovement(1).value("BORC").toDouble(), 8320.5);
    // The update finds the row by its slip number and leaves the posting type at 0 as it was.
    EXPECT_EQ(saleMovement(1).value("KAYNAKFISTUR").toDouble(), 0);
    for (double n = 1; n <= 5; ++n) EXPECT_EQ(marker(n), 1) << n;
    slip->close();
}

TEST_F(SlipMemberSave, aStoredSlipSavedUnchangedKeepsEveryRowAsItWas) {
    SlipDocument stored = LoadingFixture::batchSlip(3);
    // These header fields are not filled by the batch, so a save that drops or recalculates a
    // column it does not work with shows up in the comparison.
    stored.header.insert("AFIRKOD", kOtherBuyer);
    stored.header.insert("AFIRMAADI", QStringLiteral("İKİNCİ ALICI"));
    stored.header.insert("ACIKLAMA", QStringLiteral("NAVLON"));
    stored.header.insert("PALETDARA", 1000.0);
    ASSERT_TRUE(storeSlip(stored));
    // Saved once by another user: the rows name their last writer, as every save names it.
    {
        auto first = opened(1, 3);
        ASSERT_TRUE(documents::slipSave(*first, services()).done());
        first->close();
    }
    const QStringList tables{"yuklemeana", "yuklemedetay", "yuklemetoplam", "kantargirispalet",
                             "carihareket"};
    // Taken after the first save, so the writer's name and whatever else a save fills in are
    // already in the rows. What differs after the second save was changed by that save alone.
    const QStringList before = documents::test::snapshotWithoutCounter(tables);

    auto slip = opened(1, 3);
    ASSERT_TRUE(documents::slipSave(*slip, services()).done());
    documents::test::expectSameColumns(before, documents::test::snapshotWithoutCounter(tables));
    EXPECT_EQ(count("SELECT COUNT(*) FROM carihareket"), 1);
    EXPECT_DOUBLE_EQ(saleMovement(1).value("BORC").toDouble(), 8320.5);
    slip->close();
}

TEST_F(SlipMemberSave, palletsLoadedOnOneSlipAreNotOfferedOrSavedOnAnother) {
    auto first = savedBatchSlip();
    const double firstNumber = first->header().num("FISNO");
    auto second = newSlip();
    EXPECT_TRUE(batchPallets(db(), selection(second->header().num("FISNO"))).empty());
    // A slot carrying a pallet another slip loaded is refused, nothing written.
    putRows(*second, db().rows("SELECT * FROM kantargirispalet WHERE GIRISKODU = 2"));
    const QStringList before = tableSnapshot(db(), kSlipTables);
    const CommandResult result = documents::slipSave(*second, services());
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(result.message, QStringLiteral("27M01S2 Barkodlu Palet %1 Nolu Yükleme Fişinde Yüklü")
                                  .arg(documents::numberText(firstNumber)));
    EXPECT_EQ(tableSnapshot(db(), kSlipTables), before);
    first->close();
    second->close();
}

TEST_F(SlipMemberSave, aRowTakenOffAndSavedGivesItsPalletBack) {
    auto slip = savedBatchSlip();
    const double number = slip->header().num("FISNO");
    prompter.expectQuestion(QStringLiteral("Satırı Silmek"), Answer::Yes);
    // Index 2 is the third row, which holds pallet 5 alone. Pallets 1 to 4 stay on the other two
    // rows and must keep their markers.
    ASSERT_TRUE(documents::lineDelete(*slip, 2, services()).done());
    ASSERT_TRUE(documents::slipSave(*slip, services()).done());
    EXPECT_EQ(marker(5), 0);
    EXPECT_TRUE(db().scalar("SELECT YUKLEMETARIHI FROM kantargirispalet WHERE GIRISKODU = 5").isNull());
    for (double n = 1; n <= 4; ++n) EXPECT_EQ(marker(n), number);
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemedetay WHERE FISNO = ?", {number}), 2);
    slip->close();
}

TEST_F(SlipMemberSave, theDeleteUndoesEveryEffect) {
    auto slip = savedBatchSlip(3);
    const double number = slip->header().num("FISNO");
    // Rows are added behind the editor's back in two tables, so the delete has to work by company
    // and slip number and not from the lines it has loaded.
    db().exec("INSERT INTO yuklenenpaletler (SIRKOD, FISNO, BARKODU) VALUES (?, ?, 'X')", {kCompany, number});
    // A row of the slip the window does not show goes too.
    db().exec("INSERT INTO yuklemedetay (SIRKOD, FISNO, SIRA) VALUES (?, ?, 99)", {kCompany, number});
    ASSERT_TRUE(remove(*slip).done());
    for (double n = 1; n <= 5; ++n) EXPECT_EQ(marker(n), 0);
    for (const char* table : {"yuklemeana", "yuklemedetay", "yuklemetoplam", "yuklenenpaletler"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0) << table;
    EXPECT_EQ(count("SELECT COUNT(*) FROM carihareket"), 0);
    slip->close();
}

TEST_F(SlipMemberSave, twoNewSlipsStartedTogetherGetTwoNumbers) {
    auto first = batchSlip();
    auto second = newSlip();
    // Pallet 6 belongs to batch 13, so the two slips compete for the number but not for a pallet.
    putPallet(6, "13");
    second->header().set("PARTINO", QStringLiteral("13"));
    putRows(*second, db().rows("SELECT * FROM kantargirispalet WHERE GIRISKODU = 6"));
    // Both windows were offered the same number. The first save takes 1, and the second has to
    // move to 2 with its rows, marker and sale row, leaving the three rows of slip 1 alone.
    ASSERT_EQ(first->header().num("FISNO"), second->header().num("FISNO"));
    ASSERT_TRUE(documents::slipSave(*first, services()).done());
    ASSERT_TRUE(documents::slipSave(*second, services()).done());
    EXPECT_EQ(first->header().num("FISNO"), 1);
    EXPECT_EQ(second->header().num("FISNO"), 2);
    EXPECT_EQ(marker(6), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemedetay WHERE FISNO = 2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemedetay WHERE FISNO = 1"), 3);
    // The test gave this slip no summary row, and its save still posts a sale row.
    EXPECT_FALSE(saleMovement(2).isEmpty());
    first->close();
    second->close();
}

TEST_F(SlipMemberSave, aBuyerChangedOnASavedSlipIsWrittenOnlyByItsSave) {
    // The editor is closed and destroyed within this statement, so the slip is opened below from
    // what the tables hold.
    savedBatchSlip()->close();
    auto slip = opened(1);
    const QStringList saved = tableSnapshot(db(), kSlipTables);
    slip->header().set("FIRKOD", kOtherBuyer);
    slip->header().set("FIRMAADI", QStringLiteral("İKİNCİ ALICI"));
    slip->close();  // the window closes unsaved
    EXPECT_EQ(tableSnapshot(db(), kSlipTables), saved);

    // Saved with the new buyer, the sale moves to him.
    auto again = opened(1);
    again->header().set("FIRKOD", kOtherBuyer);
    again->header().set("FIRMAADI", QStringLiteral("İKİNCİ ALICI"));
    ASSERT_TRUE(documents::slipSave(*again, services()).done());
    // The old buyer must have no sale row left. A sale added for the new buyer without removing
    // the old one would charge the slip twice.
    EXPECT_TRUE(saleMovement(1, kBuyer).isEmpty());
    EXPECT_DOUBLE_EQ(saleMovement(1, kOtherBuyer).value("BORC").toDouble(), 8320.5);
    again->close();
}

TEST_F(SlipMemberSave, aWindowLeftOpenWhileAnotherSavedIsRefused) {
    savedBatchSlip()->close();
    auto first = opened(1);
    // Both editors load the same state before either saves. The first save makes the second
    // editor's copy out of date, and both its save and its delete must then be refused without
    // touching a table.
    auto second = opened(1);
    first->header().set("PLAKA", QStringLiteral("01 XYZ 1"));
    ASSERT_TRUE(documents::slipSave(*first, services()).done());
    const QStringList before = tableSnapshot(db(), kSlipTables);
    second->header().set("PLAKA", QStringLiteral("02 XYZ 2"));
    EXPECT_FALSE(documents::slipSave(*second, services()).done());
    EXPECT_EQ(tableSnapshot(db(), kSlipTables), before);
    EXPECT_FALSE(remove(*second).done());
    EXPECT_EQ(tableSnapshot(db(), kSlipTables), before);
    // The window that saved goes on saving.
    EXPECT_TRUE(documents::slipSave(*first, services()).done());
    first->close();
    second->close();
}

TEST_F(SlipMemberSave, aThreePalletSlipSavedFromTheTwoPalletWindowKeepsItsThirdPalletsLoaded) {
    savedBatchSlip(3)->close();
    // The first row holds pallets 1, 2 and 3, and a two-slot editor works with the first two. The
    // third slot lives in the columns ending in _2, which this save must leave filled; otherwise
    // pallet 3 would lose its place and its marker.
    auto slip = opened(1, 2);
    ASSERT_TRUE(documents::slipSave(*slip, services()).done());
    for (double n = 1; n <= 5; ++n) EXPECT_EQ(marker(n), 1) << n;
    EXPECT_EQ(db().scalar("SELECT BARKOD_2 FROM yuklemedetay WHERE FISNO = 1 AND SIRA = 1").toString(),
              "27M01S3");
    slip->close();
}

// One case: the field to spoil, the value put in it and the message the save must answer with. The
// value is a QVariant because FIRKOD is a number and the others are text.
struct Refusal {
    const char* column;
    QVariant value;
    const char* message;
};

TEST_F(SlipMemberSave, theSaveRefusesAnIncompleteSlipWritingNothing) {
    const Refusal cases[] = {
        {"PARTINO", "", "Parti No Belirtmediniz"},
        {"FIRKOD", 0.0, "Alıcı Bilgisi Girmediniz"},
        {"NAKLIYECI", "", "Nakliyeci Bilgisi Girmediniz"},
        {"PLAKA", " ", "Araç Plakası Girmediniz"},
        {"SOFOR", "", "Soför Adı Girmediniz"},
        {"SOFORTELEFON", "", "Soför Telefonu Girmediniz"},
        {"MALKODU", "0", "Stok Belirtmediniz"},
        {"MALKODU", "YOK", "Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz."},
    };
    for (const Refusal& c : cases) {
        // A new slip for every case, complete but for one field, so the message can come from that
        // field alone. As a refused save writes nothing, the five pallets are free again for the
        // next case.
        auto slip = batchSlip();
        // The stock code belongs to a line and the other fields to the header. "0" counts as no
        // stock given, while "YOK" is a code that the stock records do not have; a plate of one
        // space counts as empty.
        if (QLatin1String(c.column) == QLatin1String("MALKODU"))
            slip->lines()[1].set("MALKODU", c.value);
        else
            slip->header().set(QString::fromLatin1(c.column), c.value);
        const CommandResult result = documents::slipSave(*slip, services());
        EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused) << c.message;
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana"), 0) << c.message;
        EXPECT_EQ(marker(1), 0);
        slip->close();
    }
    auto empty = newSlip();
    EXPECT_EQ(documents::slipSave(*empty, services()).message, "Fiş Tutarı Boş Kayıt Yapamazsınız....");
    empty->appendLine();
    // A pallet number without a stock code is not goods yet, so the slip passes the check for
    // having lines and is stopped by a later one with another message.
    empty->lines()[0].set("PALETNO", 1.0);
    EXPECT_EQ(documents::slipSave(*empty, services()).message,
              "Fiş te Ürün Hareketi Yapılmamış Kayıt Edemezsiniz");
    empty->close();
}

TEST_F(SlipMemberSave, aTrailingEmptyRowIsDroppedAndAnUnknownSecondSlotEmptied) {
    auto slip = batchSlip();
    // An unknown code in the first slot refuses the save, as the test above shows; in the second
    // slot it is cleared and the save goes on.
    slip->lines()[0].set("MALKODU_1", QStringLiteral("YOK"));
    // The slip now has four lines, and three are expected in the table.
    slip->appendLine();
    ASSERT_TRUE(documents::slipSave(*slip, services()).done());
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemedetay"), 3);
    const auto row = db().rows("SELECT * FROM yuklemedetay WHERE SIRA = 1").front();
    EXPECT_TRUE(row.value("MALKODU_1").isNull());
    EXPECT_EQ(row.value("STOKGRUP").toDouble(), 4);
    // The buyer's name is copied from the header to the pallet row.
    EXPECT_EQ(row.value("ALICIFIRMAADI").toString(), "ALICI MEYVE");
    slip->close();
}

TEST_F(SlipMemberSave, theDeleteLeavesPalletsOfAnotherSlipAndTheSlipANewWindowNeverStored) {
    auto first = savedBatchSlip();
    putPallet(6, "13");
    auto second = newSlip();
    second->header().set("PARTINO", QStringLiteral("13"));
    putRows(*second, db().rows("SELECT * FROM kantargirispalet WHERE GIRISKODU = 6"));
    ASSERT_TRUE(documents::slipSave(*second, services()).done());
    EXPECT_EQ(second->header().num("FISNO"), 2);
    ASSERT_TRUE(remove(*second).done());
    EXPECT_EQ(marker(6), 0);
    for (double n = 1; n <= 5; ++n) EXPECT_EQ(marker(n), 1);
    // A window that never stored its slip deletes nothing, even where another slip holds its number.
    auto stranger = newSlip();
    // The number is set by hand to that of a stored slip. The delete must go by whether this
    // editor stored its slip and not by the number, or it would remove the first slip's rows.
    stranger->header().set("FISNO", 1.0);
    const QStringList before = tableSnapshot(db(), kSlipTables);
    prompter.expectQuestion(QStringLiteral("Bodroyu Silmek"), Answer::Yes);
    // The result is not looked at; what counts is that the tables stay as they were.
    documents::slipDelete(*stranger, services());
    EXPECT_EQ(tableSnapshot(db(), kSlipTables), before);
    first->close();
    second->close();
    stranger->close();
}

TEST_F(SlipMemberSave, theBuyerHeaderReservesANumberAndTheCloseGivesItBack) {
    auto first = newSlip();
    auto second = newSlip();
    // headerUpsert writes the header row at once, which holds the number against other windows. So
    // the second slip gets 2 here, though both were offered 1.
    first->headerUpsert();
    second->headerUpsert();
    EXPECT_EQ(first->header().num("FISNO"), 1);
    EXPECT_EQ(second->header().num("FISNO"), 2);
    // A reserved number is not a save. As long as savedOnce is false, closing removes the header
    // row again, as the first slip's close shows below.
    EXPECT_FALSE(second->savedOnce());
    first->header().set("PLAKA", QStringLiteral("34 ZZ 9"));
    // The second call updates the row it reserved; it takes no further number.
    first->headerUpsert();
    EXPECT_EQ(db().scalar("SELECT PLAKA FROM yuklemeana WHERE FISNO = 1").toString(), "34 ZZ 9");
    first->close();
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana"), 1);
    // A reserved slip that is then saved keeps its number and stays on closing.
    putRows(*second, batchPallets(db(), selection(2)));
    ASSERT_TRUE(documents::slipSave(*second, services()).done());
    EXPECT_EQ(second->header().num("FISNO"), 2);
    EXPECT_TRUE(second->savedOnce());
    second->close();
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana WHERE FISNO = 2"), 1);
}

TEST_F(SlipMemberSave, aSummaryRowIsPricedAsSoonAsItsPriceRateOrNetChanges) {
    auto slip = batchSlip();
    DocRow& entry = slip->summary()[0];
    // Still 0, because batchSlip set the price and discount without reporting a cell change.
    EXPECT_DOUBLE_EQ(entry.num("SATISTUTARI"), 0);
    EXPECT_EQ(slip->extraLineCell(0, 0, QStringLiteral("ORAN")), SlipEditor::LineResult::Updated);
    EXPECT_DOUBLE_EQ(slip->summary()[0].num("INDIRIM"), 924.5);
    EXPECT_DOUBLE_EQ(slip->summary()[0].num("SATISTUTARI"), 8320.5);
    // 1000 kg at 2.5 is 2500, less 10 percent 2250. The figures follow once extraLineCell is told
    // which column changed.
    slip->summary()[0].set("NETMIKTAR", 1000.0);
    slip->extraLineCell(0, 0, QStringLiteral("NETMIKTAR"));
    EXPECT_DOUBLE_EQ(slip->summary()[0].num("SATISTUTARI"), 2250);
    // Another cell leaves the figures as they are.
    slip->summary()[0].set("SATISFIYATI", 3.0);
    EXPECT_EQ(slip->extraLineCell(0, 0, QStringLiteral("ACIKLAMA")), SlipEditor::LineResult::Unchanged);
    EXPECT_DOUBLE_EQ(slip->summary()[0].num("SATISTUTARI"), 2250);
    slip->close();
}

TEST_F(SlipMemberSave, aSavedSlipOpensAsItWasStored) {
    SlipDocument slip = LoadingFixture::batchSlip(3);
    ASSERT_TRUE(storeSlip(slip));
    const std::optional<StoredSlip> stored = loadSlip(db(), kCompany, 1, 3);
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->rows.size(), 2u);
    EXPECT_EQ(num(stored->rows[1], "PALETNO"), 4);
    // The second row starts at 4 and its third slot is 6, although just five pallets are loaded.
    EXPECT_EQ(num(stored->rows[1], "PALETNO_2"), 6);  // the opening numbers every slot
    EXPECT_EQ(text(stored->rows[1], "BARKOD_1"), "27M01S5");
    EXPECT_EQ(num(stored->header, "GUMRUKFIRKOD"), 3);
    ASSERT_EQ(stored->summary.size(), 1u);
    EXPECT_DOUBLE_EQ(num(stored->summary[0], "SATISTUTARI"), 8320.5);
    EXPECT_EQ(stored->highestLine, 2);
    // A number without a stored slip gives an empty optional, so callers have to test the result
    // before using it.
    EXPECT_FALSE(loadSlip(db(), kCompany, 9, 2).has_value());
    // The member opens it with every row and the summary as stored.
    auto opened = this->opened(1, 3);
    ASSERT_EQ(opened->lines().size(), 2u);
    EXPECT_EQ(opened->lines()[1].text("BARKOD_1"), "27M01S5");
    EXPECT_DOUBLE_EQ(opened->summary()[0].num("SATISTUTARI"), 8320.5);
    opened->close();
}

TEST_F(SlipMemberSave, mobilePalletsHoldBackTheDeleteOfAnEmptyRowFromTwoOn) {
    SlipDocument slip = LoadingFixture::batchSlip();
    ASSERT_TRUE(storeSlip(slip));
    // The row under test is empty and current, since the check looks at the slip's currentRow.
    slip.rows.push_back(SlipRow{});
    slip.currentRow = int(slip.rows.size()) - 1;
    const auto mobile = [&](double line) {
        db().exec(
            "INSERT INTO yuklenenpaletler (SIRKOD, FISNO, SIRA, YUKLEMEFISNO, FIRKOD, YUKLEMETARIHI) VALUES "
            "(?, 1, ?, 1, ?, ?)",
            {kCompany, line, kBuyer, kSlipDate});
    };
    mobile(1);
    // One mobile pallet does not hold the delete back, two do. Row 0 carries pallets, so the same
    // two do not block it.
    EXPECT_FALSE(mobileLoadingBlocksDelete(db(), slip, QDate(2026, 1, 1)));
    mobile(2);
    EXPECT_TRUE(mobileLoadingBlocksDelete(db(), slip, QDate(2026, 1, 1)));
    slip.currentRow = 0;
    EXPECT_FALSE(mobileLoadingBlocksDelete(db(), slip, QDate(2026, 1, 1)));
    EXPECT_EQ(mobilePallets(db(), {kCompany, kBuyer, {}, QDate(2026, 1, 1), kSlipDate, 1}).size(), 2u);
}

// A fresh fixture for each run of the statement-failure test.
struct SlipRun : SlipMemberSave {
    // The framework calls SetUp for its own tests but not for an object created by hand, so the
    // constructor does it. Each SlipRun thus begins with the five pallets and an empty prompter.
    SlipRun() { SetUp(); }
};

// A plain TEST, because the fixtures are the SlipRun objects that provenWhole works with. Each
// call passes a step that prepares a slip and the command to be proven on it.
TEST(SlipMemberWhole, aSaveOrDeleteWhoseStatementFailsChangesNothing) {
    const auto saving = [](SlipRun& f, SlipEditor& slip) { return documents::slipSave(slip, f.services()); };
    documents::test::provenWhole<SlipRun>(
        "new slip", kSlipTables, [](SlipRun& f) { return f.batchSlip(); }, saving);
    // Prepares a second save with much to write: a row taken off, pallet 5 to be freed and the
    // sale to be moved to another buyer. A failure part way through must leave none of it behind.
    const auto stored = [](SlipRun& f) {
        f.savedBatchSlip()->close();
        auto slip = f.opened(1);
        f.prompter.expectQuestion(QStringLiteral("Satırı Silmek"), Answer::Yes);
        EXPECT_TRUE(documents::lineDelete(*slip, 2, f.services()).done());
        slip->header().set("FIRKOD", kOtherBuyer);
        return slip;
    };
    documents::test::provenWhole<SlipRun>("second save", kSlipTables, stored, saving);
    documents::test::provenWhole<SlipRun>(
        "delete", kSlipTables,
        [](SlipRun& f) {
            // Saved and opened again, so the delete is proven on a slip read from the tables.
            f.savedBatchSlip()->close();
            return f.opened(1);
        },
        [](SlipRun& f, SlipEditor& slip) { return f.remove(slip); });
}

}  // namespace
}  // namespace zitra::loading::test
