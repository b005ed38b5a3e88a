/*
 * Runs slips through their whole life against the test database: reserving a number, saving,
 * saving again, reopening and deleting. A SlipDocument is passed by reference and carries its
 * number, state and change counter from one call to the next, so the order of the calls on one
 * document matters. Each save has effects beyond the slip's own tables: it marks the pallets with
 * the slip number and posts one sale movement to the buyer's account. The tests check these
 * together, and compare table snapshots where a refused or failed command must leave everything as
 * it was.
 */
#include "accounts/account_ledger.h"
#include "db/change_counter.h"
#include "loading/tests/loading_fixture.h"

namespace zitra::loading::test {
namespace {

class SlipSave : public LoadingFixture {
  protected:
    // Stores the five pallets the batch slip is built from. The failure test calls this again to
    // get back to the same starting data.
    void SetUp() override {
        LoadingFixture::SetUp();
        for (double n = 1; n <= 5; ++n) putPallet(n);
    }
    // Finds the sale posted for a slip number on one buyer's account. The map is empty when there
    // is no such movement and also when there are several, so a non-empty result proves there is
    // exactly one.
    QVariantMap saleMovement(double number, double buyer = kBuyer) {
        const auto rows = db().rows(
            "SELECT * FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? AND BELGENO = ? AND "
            "ISLEMTURU = '400'",
            {kCompany, buyer, QString::number(number)});
        return rows.size() == 1 ? rows.front() : QVariantMap{};
    }
    // Returns the slip as the save left it, with its number, state and counter filled in, so a
    // test can change it and save or delete it again. A copy made before the save would be taken
    // for a new slip.
    SlipDocument savedBatchSlip(int perRow = 2) {
        SlipDocument slip = batchSlip(perRow);
        const SlipResult result = saveSlip(db(), user(), slip);
        EXPECT_TRUE(result.done()) << result.message.toStdString();
        return slip;
    }
};

TEST_F(SlipSave, aBatchOfFivePalletsIsLaidOutSummedPricedAndPostedOnce) {
    SlipDocument slip = batchSlip();
    // Five pallets at two to a row need three rows, and the last one has its second slot empty.
    ASSERT_EQ(slip.rows.size(), 3u);
    EXPECT_EQ(num(slip.rows[0], "PALETNO"), 1);
    EXPECT_EQ(num(slip.rows[0], "PALETNO_1"), 2);
    EXPECT_EQ(num(slip.rows[1], "PALETNO"), 3);
    EXPECT_EQ(num(slip.rows[1], "PALETNO_1"), 4);
    EXPECT_EQ(num(slip.rows[2], "PALETNO"), 5);
    EXPECT_TRUE(slip.rows[2].value("PALETNO_1").isNull());
    EXPECT_EQ(text(slip.rows[0], "AMBKODU"), "K1");
    EXPECT_EQ(text(slip.rows[0], "ALTFIRMA"), "GLOBALGAP");
    ASSERT_EQ(slip.summary.size(), 1u);
    const SlipRow& entry = slip.summary.front();
    EXPECT_EQ(num(entry, "PALETSAYISI"), 5);
    // 240 crates at 0.8 weigh 192 and five pallets at 22 weigh 110, together 302 of tare; 4000 -
    // 302 leaves 3698 net.
    EXPECT_DOUBLE_EQ(num(entry, "BURUTKG"), 4000);
    EXPECT_DOUBLE_EQ(num(entry, "PARACASAYISI"), 240);
    EXPECT_DOUBLE_EQ(num(entry, "KASADARASI"), 192);
    EXPECT_DOUBLE_EQ(num(entry, "PALETDARASI"), 110);
    EXPECT_DOUBLE_EQ(num(entry, "TOPLAMDARA"), 302);
    EXPECT_DOUBLE_EQ(num(entry, "NETMIKTAR"), 3698);

    // The price and discount were typed without Enter: the save prices the row itself.
    ASSERT_TRUE(saveSlip(db(), user(), slip).done());
    // The save writes the pricing back into the slip in memory: 924.5 off 9245 leaves 8320.5. The
    // movement and the stored header must carry the same amount.
    EXPECT_DOUBLE_EQ(num(slip.summary.front(), "INDIRIM"), 924.5);
    EXPECT_DOUBLE_EQ(num(slip.summary.front(), "SATISTUTARI"), 8320.5);
    const QVariantMap sale = saleMovement(1);
    ASSERT_FALSE(sale.isEmpty());
    EXPECT_DOUBLE_EQ(sale.value("BORC").toDouble(), 8320.5);
    EXPECT_DOUBLE_EQ(sale.value("DOVIZBORC").toDouble(), 8320.5);
    EXPECT_EQ(sale.value("BNO").toString(), "B");
    EXPECT_EQ(sale.value("ONAY").toDouble(), 0);
    EXPECT_EQ(sale.value("ACIKLAMA").toString(), "Parti No:=12");
    EXPECT_EQ(sale.value("FIRMAGRUP").toDouble(), 7);
    EXPECT_EQ(sale.value("KKULLANICI").toString(), "Yönetici");
    // A pallet's marker is the number of the slip it is loaded on, and 0 while it is free.
    for (double n = 1; n <= 5; ++n) EXPECT_EQ(marker(n), 1) << n;
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemedetay WHERE FISNO = 1"), 3);
    const auto header = db().rows("SELECT * FROM yuklemeana WHERE SIRKOD = ? AND FISNO = 1", {kCompany});
    ASSERT_EQ(header.size(), 1u);
    EXPECT_DOUBLE_EQ(header.front().value("SATISTUTARI").toDouble(), 8320.5);
    EXPECT_DOUBLE_EQ(header.front().value("NETKG").toDouble(), 3698);
    // GUMRUKFIRKOD holds how many pallets the slip lays to a row: 2 here, and 3 for a slip saved
    // three to a row.
    EXPECT_EQ(header.front().value("GUMRUKFIRKOD").toDouble(), 2);
    EXPECT_EQ(header.front().value("FIRKODTEMP").toDouble(), kBuyer);
    EXPECT_EQ(header.front().value("YUKLEMEFISNO"), QVariant());

    // A second save updates the one movement in place.
    ASSERT_TRUE(saveSlip(db(), user(), slip).done());
    EXPECT_EQ(count("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '400'"), 1);
    EXPECT_EQ(saleMovement(1).value("DKULLANICI").toString(), "Yönetici");
}

TEST_F(SlipSave, palletsLoadedOnOneSlipAreNotOfferedOrSavedOnAnother) {
    savedBatchSlip();
    SlipDocument second = newSlip();
    // Pallets marked for slip 1 are hidden from the new slip's number, so neither the pallet list
    // nor the summary offers them.
    EXPECT_TRUE(batchPallets(db(), selection(num(second.header, "FISNO"))).empty());
    EXPECT_TRUE(batchSummary(db(), selection(num(second.header, "FISNO")), false).empty());
    // The saved slip itself still finds its own pallets.
    EXPECT_EQ(batchPallets(db(), selection(1)).size(), 5u);

    // A slot carrying a pallet another slip loaded is refused, nothing written.
    second.rows = {SlipRow{{"SIRA", 1.0}}};
    // The pallet is put into the slot straight from its table row, past the list that would have
    // hidden it, so the refusal has to come from the save's own check.
    fillSlot(second.rows[0], 0, db().rows("SELECT * FROM kantargirispalet WHERE GIRISKODU = 2").front());
    const QStringList before = tableSnapshot(db(), kSlipTables);
    const SlipResult result = saveSlip(db(), user(), second);
    EXPECT_EQ(result.outcome, SlipResult::Outcome::Refused);
    // The message names the pallet's barcode and the slip that holds it.
    EXPECT_EQ(result.message, "27M01S2 Barkodlu Palet 1 Nolu Yükleme Fişinde Yüklü");
    EXPECT_EQ(tableSnapshot(db(), kSlipTables), before);
    // A refused save leaves the document in the state it had, still a new slip.
    EXPECT_EQ(second.state, SlipState::New);
}

TEST_F(SlipSave, aRowTakenOffAndSavedGivesItsPalletBack) {
    SlipDocument slip = savedBatchSlip();
    // The third row holds pallet 5 alone. The current row is set back to the first so that it does
    // not point past the end of the shortened list.
    slip.rows.pop_back();
    slip.currentRow = 0;
    ASSERT_TRUE(saveSlip(db(), user(), slip).done());
    // Taking a pallet off clears both its marker and its loading date, while the four pallets
    // still on the slip keep theirs.
    EXPECT_EQ(marker(5), 0);
    EXPECT_TRUE(db().scalar("SELECT YUKLEMETARIHI FROM kantargirispalet WHERE GIRISKODU = 5").isNull());
    for (double n = 1; n <= 4; ++n) EXPECT_EQ(marker(n), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemedetay WHERE FISNO = 1"), 2);
}

TEST_F(SlipSave, theDeleteUndoesEveryEffect) {
    SlipDocument slip = savedBatchSlip(3);
    // A loaded pallet record is added by hand, so that the delete has something to remove in this
    // table too.
    db().exec("INSERT INTO yuklenenpaletler (SIRKOD, FISNO, BARKODU) VALUES (?, 1, 'X')", {kCompany});
    ASSERT_TRUE(deleteSlip(db(), user(), slip).done());
    for (double n = 1; n <= 5; ++n) EXPECT_EQ(marker(n), 0);
    for (const char* table : {"yuklemeana", "yuklemedetay", "yuklemetoplam", "yuklenenpaletler"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0) << table;
    EXPECT_EQ(count("SELECT COUNT(*) FROM carihareket"), 0);
}

TEST_F(SlipSave, theDeleteLeavesPalletsOfAnotherSlipAndTheSlipANewWindowNeverStored) {
    SlipDocument first = savedBatchSlip();
    putPallet(6, "13");
    SlipDocument second = newSlip();
    second.header.insert("PARTINO", "13");
    second.rows = {SlipRow{{"SIRA", 1.0}}};
    // The second slip gets a pallet from another batch, which lets the delete show that it frees
    // pallet 6 and leaves slip 1's five marked.
    fillSlot(second.rows[0], 0, db().rows("SELECT * FROM kantargirispalet WHERE GIRISKODU = 6").front());
    ASSERT_TRUE(saveSlip(db(), user(), second).done());
    EXPECT_EQ(num(second.header, "FISNO"), 2);
    ASSERT_TRUE(deleteSlip(db(), user(), second).done());
    EXPECT_EQ(marker(6), 0);
    for (double n = 1; n <= 5; ++n) EXPECT_EQ(marker(n), 1);
    // A window that never stored its slip deletes nothing, even where another slip holds its number.
    SlipDocument stranger = newSlip();
    // The number is forced to that of a stored slip while the state stays New. The delete has to
    // go by the state; going by the number would remove slip 1. It reports success because there
    // was nothing to undo.
    stranger.header.insert("FISNO", 1.0);
    const QStringList before = tableSnapshot(db(), kSlipTables);
    EXPECT_TRUE(deleteSlip(db(), user(), stranger).done());
    EXPECT_EQ(tableSnapshot(db(), kSlipTables), before);
}

TEST_F(SlipSave, aSaveOrDeleteWhoseStatementFailsChangesNothing) {
    // Gives expectWholeOrNothing() the three parts of a scenario: SetUp() to restore the data, the
    // preparation of a slip, and the command that must either take full effect or leave the tables
    // unchanged.
    const auto run = [&](const char* name, const std::function<SlipDocument()>& prepare,
                         const std::function<SlipResult(SlipDocument&)>& command) {
        expectWholeOrNothing<SlipDocument>(
            db(), name, kSlipTables, 5, [&] { SetUp(); }, prepare, command);
    };
    run(
        "new slip", [&] { return batchSlip(); }, [&](SlipDocument& s) { return saveSlip(db(), user(), s); });
    run(
        "second save",
        [&] {
            // Dropping a row and changing the buyer makes this save do more than rewrite the slip:
            // it must also free pallet 5 and move the sale to another account, so a failure can
            // strike between those steps.
            SlipDocument slip = savedBatchSlip();
            slip.rows.pop_back();
            slip.currentRow = 0;
            slip.header.insert("FIRKOD", kOtherBuyer);
            return slip;
        },
        [&](SlipDocument& s) { return saveSlip(db(), user(), s); });
    run(
        "delete", [&] { return savedBatchSlip(); },
        [&](SlipDocument& s) { return deleteSlip(db(), user(), s); });
}

TEST_F(SlipSave, twoNewSlipsStartedTogetherGetTwoNumbers) {
    SlipDocument first = batchSlip();
    SlipDocument second = newSlip();
    putPallet(6, "13");
    second.header.insert("PARTINO", "13");
    second.rows = {SlipRow{{"SIRA", 1.0}}};
    fillSlot(second.rows[0], 0, db().rows("SELECT * FROM kantargirispalet WHERE GIRISKODU = 6").front());
    // Both windows show number 1, since a new slip's number is provisional until something is
    // stored. The first save takes it and the second has to move on to 2.
    ASSERT_EQ(num(first.header, "FISNO"), num(second.header, "FISNO"));
    ASSERT_TRUE(saveSlip(db(), user(), first).done());
    ASSERT_TRUE(saveSlip(db(), user(), second).done());
    EXPECT_EQ(num(first.header, "FISNO"), 1);
    EXPECT_EQ(num(second.header, "FISNO"), 2);
    // The pallet marker, detail rows and sale must carry the number the slip ended up with, not
    // the one it was started with.
    EXPECT_EQ(marker(6), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemedetay WHERE FISNO = 2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemedetay WHERE FISNO = 1"), 3);
    EXPECT_FALSE(saleMovement(2).isEmpty());
}

TEST_F(SlipSave, aBuyerChangedOnASavedSlipIsWrittenOnlyByItsSave) {
    SlipDocument slip = savedBatchSlip();
    const QStringList saved = tableSnapshot(db(), kSlipTables);
    slip.header.insert("FIRKOD", kOtherBuyer);
    slip.header.insert("FIRMAADI", "İKİNCİ ALICI");
    // On a saved slip this reports success without writing, and dropReservation() leaves the slip
    // in place too, so the new buyer exists in memory alone until the save.
    ASSERT_TRUE(writeBuyerHeader(db(), user(), slip).done());
    dropReservation(db(), user(), slip);  // the window closes
    EXPECT_EQ(tableSnapshot(db(), kSlipTables), saved);

    // Saved with the new buyer, the sale moves to him.
    ASSERT_TRUE(saveSlip(db(), user(), slip).done());
    // The sale is looked up under each buyer in turn: the old account must be left without it and
    // the new one must hold the full amount.
    EXPECT_TRUE(saleMovement(1, kBuyer).isEmpty());
    EXPECT_DOUBLE_EQ(saleMovement(1, kOtherBuyer).value("BORC").toDouble(), 8320.5);
}

TEST_F(SlipSave, aWindowLeftOpenWhileAnotherSavedIsRefused) {
    savedBatchSlip();
    // Builds a document the way a window opening a stored slip has it: the stored content, the
    // Saved state, and the counter as it stood at that moment.
    auto open = [&] {
        const std::optional<StoredSlip> stored = loadSlip(db(), kCompany, 1, 2);
        EXPECT_TRUE(stored.has_value());
        SlipDocument slip;
        slip.header = stored->header;
        slip.rows = stored->rows;
        slip.summary = stored->summary;
        slip.state = SlipState::Saved;
        // SURUM is the slip's change counter. A save or delete compares it with the stored one to
        // notice that somebody else saved in between.
        slip.counter = stored->header.value("SURUM");
        return slip;
    };
    SlipDocument first = open();
    // Both documents are opened before either is saved, so they start with the same counter and
    // the first save makes the second one stale.
    SlipDocument second = open();
    first.header.insert("PLAKA", "01 XYZ 1");
    ASSERT_TRUE(saveSlip(db(), user(), first).done());
    const QStringList before = tableSnapshot(db(), kSlipTables);
    // Deleting from a stale window is refused just like saving, with the same message and without
    // a trace in the tables.
    for (const auto& command : {std::function([&] { return saveSlip(db(), user(), second); }),
                                std::function([&] { return deleteSlip(db(), user(), second); })}) {
        const SlipResult result = command();
        EXPECT_EQ(result.outcome, SlipResult::Outcome::Refused);
        EXPECT_EQ(result.message, db::staleWindowMessage());
        EXPECT_EQ(tableSnapshot(db(), kSlipTables), before);
    }
    // The window that saved goes on saving.
    EXPECT_TRUE(saveSlip(db(), user(), first).done());
}

TEST_F(SlipSave, aSavedSlipOpensAsItWasStored) {
    SlipDocument slip = savedBatchSlip(3);
    const std::optional<StoredSlip> stored = loadSlip(db(), kCompany, 1, 3);
    ASSERT_TRUE(stored.has_value());
    // Five pallets at three to a row fill one row and two slots of the next, so the second row
    // starts at pallet 4. Its third slot is empty and is still numbered 6.
    ASSERT_EQ(stored->rows.size(), 2u);
    EXPECT_EQ(num(stored->rows[1], "PALETNO"), 4);
    EXPECT_EQ(num(stored->rows[1], "PALETNO_2"), 6);  // the opening numbers every slot
    EXPECT_EQ(text(stored->rows[1], "BARKOD_1"), "27M01S5");
    EXPECT_EQ(num(stored->header, "GUMRUKFIRKOD"), 3);
    ASSERT_EQ(stored->summary.size(), 1u);
    EXPECT_DOUBLE_EQ(num(stored->summary[0], "SATISTUTARI"), 8320.5);
    EXPECT_EQ(stored->highestLine, 2);
    // A number that was not stored gives an empty optional, not an empty slip.
    EXPECT_FALSE(loadSlip(db(), kCompany, 9, 2).has_value());
}

TEST_F(SlipSave, aThreePalletSlipSavedFromTheTwoPalletWindowKeepsItsThirdPalletsLoaded) {
    savedBatchSlip(3);
    // The account statement opens every slip in the two-pallet window.
    const std::optional<StoredSlip> stored = loadSlip(db(), kCompany, 1, 2);
    SlipDocument slip;
    // The slip was laid out three to a row but is now read and saved as two, so this document
    // covers the first two slots of each row. Pallet 3, in the third slot of the first row, must
    // keep both its marker and its stored barcode, although the window does not show it.
    slip.perRow = 2;
    slip.header = stored->header;
    slip.rows = stored->rows;
    slip.summary = stored->summary;
    slip.state = SlipState::Saved;
    slip.counter = stored->header.value("SURUM");
    ASSERT_TRUE(saveSlip(db(), user(), slip).done());
    for (double n = 1; n <= 5; ++n) EXPECT_EQ(marker(n), 1) << n;
    EXPECT_EQ(db().scalar("SELECT BARKOD_2 FROM yuklemedetay WHERE FISNO = 1 AND SIRA = 1").toString(),
              "27M01S3");
}

// One way to spoil a complete slip: the column to overwrite, the value to put there, and the
// message the save must answer with.
struct Refusal {
    const char* column;
    QVariant value;
    const char* message;
};

TEST_F(SlipSave, theSaveRefusesAnIncompleteSlipWritingNothing) {
    // A lone space in PLAKA counts as missing, so the check looks past blanks. For the product,
    // "0" means that none was given, while YOK is a code the stock records do not have, and each
    // has its own message.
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
        SlipDocument slip = batchSlip();
        // The product is a column of the rows and the other cases are columns of the header. The
        // second row is spoiled, which shows that the check goes beyond the first.
        if (QLatin1String(c.column) == QLatin1String("MALKODU"))
            slip.rows[1].insert("MALKODU", c.value);
        else
            slip.header.insert(c.column, c.value);
        const SlipResult result = saveSlip(db(), user(), slip);
        EXPECT_EQ(result.outcome, SlipResult::Outcome::Refused) << c.message;
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana"), 0) << c.message;
        EXPECT_EQ(marker(1), 0);
    }
    SlipDocument empty = newSlip();
    // A slip without any row and a slip whose one row has no product are refused with different
    // messages.
    EXPECT_EQ(saveSlip(db(), user(), empty).message, "Fiş Tutarı Boş Kayıt Yapamazsınız....");
    empty.rows = {SlipRow{{"SIRA", 1.0}}};
    EXPECT_EQ(saveSlip(db(), user(), empty).message, "Fiş te Ürün Hareketi Yapılmamış Kayıt Edemezsiniz");
}

TEST_F(SlipSave, aTrailingEmptyRowIsDroppedAndAnUnknownSecondSlotEmptied) {
    SlipDocument slip = batchSlip();
    // An unknown product in a second slot does not stop the save as it does in the first slot; the
    // slot is emptied instead. The extra row carries nothing but its line number and is dropped,
    // which leaves three detail rows.
    slip.rows[0].insert("MALKODU_1", "YOK");
    slip.rows.push_back(SlipRow{{"SIRA", 99.0}});
    ASSERT_TRUE(saveSlip(db(), user(), slip).done());
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemedetay"), 3);
    const auto row = db().rows("SELECT * FROM yuklemedetay WHERE SIRA = 1").front();
    EXPECT_TRUE(row.value("MALKODU_1").isNull());
    EXPECT_EQ(row.value("STOKGRUP").toDouble(), 4);
    EXPECT_EQ(row.value("ALICIFIRMAADI").toString(), "ALICI MEYVE");
}

TEST_F(SlipSave, theBuyerHeaderReservesANumberAndTheCloseGivesItBack) {
    SlipDocument first = newSlip();
    SlipDocument second = newSlip();
    // Writing the buyer header stores the header at once and so takes the number. The second
    // window therefore gets 2, although both were opened before anything was stored.
    ASSERT_TRUE(writeBuyerHeader(db(), user(), first).done());
    ASSERT_TRUE(writeBuyerHeader(db(), user(), second).done());
    EXPECT_EQ(num(first.header, "FISNO"), 1);
    EXPECT_EQ(num(second.header, "FISNO"), 2);
    EXPECT_EQ(second.state, SlipState::Reserved);
    first.header.insert("PLAKA", "34 ZZ 9");
    // Called again on a reserved slip, it updates the header it already has and does not take
    // another number.
    ASSERT_TRUE(writeBuyerHeader(db(), user(), first).done());
    EXPECT_EQ(db().scalar("SELECT PLAKA FROM yuklemeana WHERE FISNO = 1").toString(), "34 ZZ 9");
    // Closing the window removes a header that was merely reserved. Once the slip is saved, the
    // same call leaves it alone, as the second slip shows below.
    dropReservation(db(), user(), first);
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana"), 1);
    // A reserved slip that is then saved keeps its number and stays on closing.
    second.rows = batchSlip().rows;
    second.currentRow = 1;
    ASSERT_TRUE(saveSlip(db(), user(), second).done());
    EXPECT_EQ(num(second.header, "FISNO"), 2);
    dropReservation(db(), user(), second);
    EXPECT_EQ(count("SELECT COUNT(*) FROM yuklemeana WHERE FISNO = 2"), 1);
}

TEST_F(SlipSave, mobilePalletsHoldBackTheDeleteOfAnEmptyRowFromTwoOn) {
    SlipDocument slip = savedBatchSlip();
    // An empty row is added and made current, because the block concerns deleting an empty row.
    slip.rows.push_back(SlipRow{});
    slip.currentRow = int(slip.rows.size()) - 1;
    const auto mobile = [&](double line) {
        db().exec(
            "INSERT INTO yuklenenpaletler (SIRKOD, FISNO, SIRA, YUKLEMEFISNO, FIRKOD, YUKLEMETARIHI) VALUES "
            "(?, 1, ?, 1, ?, ?)",
            {kCompany, line, kBuyer, kSlipDate});
    };
    // One mobile pallet is not enough to block the delete; the second one tips it.
    mobile(1);
    EXPECT_FALSE(mobileLoadingBlocksDelete(db(), slip, QDate(2026, 1, 1)));
    mobile(2);
    EXPECT_TRUE(mobileLoadingBlocksDelete(db(), slip, QDate(2026, 1, 1)));
    // Back on a filled row the two mobile pallets no longer block, so both the count and the
    // current row decide.
    slip.currentRow = 0;
    EXPECT_FALSE(mobileLoadingBlocksDelete(db(), slip, QDate(2026, 1, 1)));
    EXPECT_EQ(mobilePallets(db(), {kCompany, kBuyer, {}, QDate(2026, 1, 1), kSlipDate, 1}).size(), 2u);
}

}  // namespace
}  // namespace zitra::loading::test
