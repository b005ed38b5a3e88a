/*
 * Saves, deletes, reserves and releases a loading slip across its header, rows, summary, pallet
 * marks and ledger movement. The save, the delete and the buyer write work inside inTransaction,
 * and the caller's SlipDocument changes once the result is done, so a refused or failed call
 * leaves the window's slip as it was. The header row is both lock and version: a write on a stored
 * slip locks it and compares its change counter with the window's, and the save and the buyer
 * write read the new counter back for the next call. FIRKODTEMP carries the last posted buyer from
 * one save to the next, which is how a later save or delete finds the ledger row to remove.
 */
#include "loading/slip_save.h"

#include "db/change_counter.h"
#include "db/header_reservation.h"
#include "db/numbering.h"
#include "db/transaction.h"
#include "db/values_table.h"
#include "ledger/ledger_service.h"
#include "loading/pallet_markers.h"
#include "loading/slip_store.h"
#include "loading/write_steps.h"
#include "text/source_text.h"

namespace zitra::loading {

using namespace write_steps;

namespace {

using text::s;

// The header columns a write stores: all but the change counter.
QStringList headerColumns(db::Database& db) {
    // The list comes from storedColumns and not from fixed names, and the insert and the update
    // both build on it. The counter is taken out because the insert adds it back with 0 and the
    // update raises it by an expression instead of a bound value.
    QStringList columns = storedColumns(db, s(kHeaderTable));
    columns.removeAll(s(db::kChangeCounterColumn));
    return columns;
}

// Inserts the header under its number, or the next free one when another slip holds it; KKULLANICI is the
// writing user.
void insertHeader(db::Database& db, const SlipUser& user, SlipRow& header) {
    // header is taken by reference, so company, writer, counter 0 and number stay in the caller's
    // row after the call. Pass a copy where that is unwanted, as saveSlip does.
    header.insert("SIRKOD", user.company);
    header.insert("KKULLANICI", user.userName);
    header.insert(s(db::kChangeCounterColumn), 0);
    QStringList columns = headerColumns(db);
    columns << s(db::kChangeCounterColumn);
    // The series is narrowed to the company, so two companies can each hold a slip under the same
    // FISNO.
    db::insertAtOrNext(db, db::NumberSeries{s(kHeaderTable), "FISNO", {{"SIRKOD", user.company}}},
                       num(header, "FISNO"), [&](double number) {
                           // The number goes into the row before the insert, so the stored row and
                           // the row the caller keeps agree. Proposed 57 with 57 taken: header
                           // ends up with the next free number, and whatever depends on the number
                           // must be worked out after this call.
                           header.insert("FISNO", number);
                           db::insertRow(db, s(kHeaderTable), columns, header);
                       });
}

// Every header column but KKULLANICI over the stored row, the counter raised.
void updateHeader(db::Database& db, const SlipRow& header) {
    QStringList sets;
    QVariantList values;
    // Each column adds one placeholder and one value in step. A column missing from the map binds
    // as null and clears the stored value, so the caller must pass a complete header and not just
    // the fields it changed.
    for (const QString& column : headerColumns(db)) {
        // SIRKOD and FISNO identify the row and belong to the WHERE clause. Leaving KKULLANICI out
        // keeps the user who first wrote the slip, while saveSlip records the later one in
        // DKULLANICI.
        if (column == QLatin1String("KKULLANICI") || column == QLatin1String("SIRKOD") ||
            column == QLatin1String("FISNO"))
            continue;
        sets << db::quoteIdentifier(column) + QStringLiteral(" = ?");
        values << header.value(column);
    }
    // This SET part has no bound value, so it can follow the columns without shifting the two
    // WHERE values added next.
    sets << db::raisedChangeCounter();
    values << header.value("SIRKOD") << header.value("FISNO");
    db.exec(QStringLiteral("UPDATE yuklemeana SET %1 WHERE SIRKOD = ? AND FISNO = ?").arg(sets.join(", ")),
            values);
}

// The stored header of the window's slip locked: a window that loaded or wrote it finds it as it left it,
// or is refused as stale. None when the slip is not stored.
std::optional<SlipRow> lockStoredHeader(db::Database& db, const SlipDocument& slip) {
    // FOR UPDATE holds the row until the transaction ends, so the counter compared below cannot
    // move before the caller writes. Call this inside a transaction; without one the lock ends
    // with the statement.
    const auto rows =
        db.rows(QStringLiteral("SELECT * FROM yuklemeana WHERE SIRKOD = ? AND FISNO = ? FOR UPDATE"),
                {slip.header.value("SIRKOD"), slip.header.value("FISNO")});
    // A new slip has no counter to compare. A row found here is another window's; saveSlip does
    // not use it and goes on to insertHeader, which moves to the next number.
    if (slip.state == SlipState::New)
        return rows.empty() ? std::nullopt : std::optional<SlipRow>(rows.front());
    // A reserved or saved slip must still have its row. A missing one was deleted since, which is
    // as stale as a changed counter.
    if (rows.empty())
        throw db::StaleWindow();
    db::requireUnchangedSince(rows.front().value(s(db::kChangeCounterColumn)), slip.counter);
    return rows.front();
}

// Counts QString characters, not bytes; a shorter value comes back whole.
QString cut(const QString& value, int width) {
    return value.left(width);
}

// Where the sale's row of a slip stands in the ledger: one row per slip number and buyer.
ledger::LedgerKey saleKey(const QString& company, double buyer, double number) {
    // Save and delete both build the key here, so the row postSale writes is the one a later
    // removal looks for. Changing one part of the key would leave rows posted earlier unfound.
    ledger::LedgerKey key;
    key.locate = ledger::Locate::Document;
    key.company = company;
    key.account = buyer;
    key.documentNumber = numberText(number);
    key.movementType = s(kSaleMovement);
    return key;
}

// The sale's one debit on the buyer: the slip's amount in its currency, awaiting approval.
void postSale(db::Database& db, const SlipUser& user, const SlipRow& header) {
    // A buyer without a firma row does not stop the posting: account is then an empty map and the
    // group columns below get null values.
    const auto cards = db.rows(QStringLiteral("SELECT FGRUP, FIRMAALTGRUP, FIRMAALTGRUP1, FIRMAALTGRUP2, "
                                              "HESAPTURU FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                               {user.company, header.value("FIRKOD")});
    const QVariantMap account = cards.empty() ? QVariantMap{} : cards.front();
    const double amount = num(header, "SATISTUTARI");
    // Texts are cut to fixed widths. ACIKLAMA joins the description, a label of 10 characters and
    // the batch number, then cuts the whole to 50: a description of 30 leaves 10 characters for
    // the batch number, one of 45 leaves just the first 5 of the label. VADETARIHI is the slip
    // date itself.
    const QVariantMap columns{
        {"FIRMAADI", cut(text(header, "FIRMAADI"), 50)},
        {"AFIRKOD", header.value("AFIRKOD")},
        {"AFIRMAADI", cut(text(header, "AFIRMAADI"), 100)},
        {"PARTINO", header.value("PARTINO")},
        {"TARIH", header.value("TARIH")},
        {"VADETARIHI", header.value("TARIH")},
        {"FISNO", header.value("FISNO")},
        {"BNO", "B"},
        {"DOVIZTURU", header.value("DOVIZTURU")},
        {"ACIKLAMA",
         cut(text(header, "ACIKLAMA") + QStringLiteral("Parti No:=") + text(header, "PARTINO"), 50)},
        {"USER", user.userCode},
        {"SATICIKODU", 0.0},
        {"MERKEZHESAP", 0.0},
        {"FIRMAGRUP", account.value("FGRUP")},
        {"FIRMAALTGRUP", account.value("FIRMAALTGRUP")},
        {"FIRMAALTGRUPKODU1", account.value("FIRMAALTGRUP1")},
        {"FIRMAALTGRUPKODU2", account.value("FIRMAALTGRUP2")},
        {"HESAPTURU", account.value("HESAPTURU")},
    };
    ledger::Posting posting;
    posting.key = saleKey(user.company, num(header, "FIRKOD"), num(header, "FISNO"));
    posting.side = ledger::Side::Debit;
    // One figure fills both amounts; no exchange rate is applied here.
    posting.amount = amount;
    posting.currencyAmount = amount;
    posting.columns = columns;
    ledger::postLedgerRow(db, posting, user.userName);
}

// Phase A: the header fields, the rows and their stock cards, on copies; a refusal leaves the slip as it was.
std::optional<SlipResult> checkAndComplete(db::Database& db, const SlipUser& user, SlipDocument& work) {
    // The checks stop at the first failure, so their order is the order in which the user is led
    // through the fields. work is altered along the way, which is why saveSlip passes a copy.
    SlipRow& header = work.header;
    if (num(header, "FISNO") <= 0)
        return refused({}, "FISNO");
    static const std::pair<const char*, const char*> required[] = {
        {"PARTINO", "Parti No Belirtmediniz"},
        {"FIRKOD", "Alıcı Bilgisi Girmediniz"},
        {"NAKLIYECI", "Nakliyeci Bilgisi Girmediniz"},
        {"PLAKA", "Araç Plakası Girmediniz"},
        {"SOFOR", "Soför Adı Girmediniz"},
        {"SOFORTELEFON", "Soför Telefonu Girmediniz"}};
    for (const auto& [column, message] : required) {
        // FIRKOD is a number, so zero counts as empty; the other columns are tested as blank text.
        const bool empty = QLatin1String(column) == QLatin1String("FIRKOD") ? num(header, "FIRKOD") == 0
                                                                            : blank(header, column);
        if (empty)
            return refused(QString::fromUtf8(message), s(column));
    }
    if (work.rows.empty())
        return refused(QStringLiteral("Fiş Tutarı Boş Kayıt Yapamazsınız...."), "grid");
    if (work.currentRow == 0 && blank(work.rows.front(), "MALKODU"))
        return refused(QStringLiteral("Fiş te Ürün Hareketi Yapılmamış Kayıt Edemezsiniz"), "grid");
    // Drops the entry row left waiting at the end, one at most and not the sole row. Rows A, B,
    // blank become A, B; rows A, blank, blank become A, blank and are then refused for the missing
    // product. This must come before the slot loop, which refuses a row with an empty first slot.
    if (work.rows.size() > 1 && blank(work.rows.back(), "MALKODU") && blank(work.rows.back(), "MALADI"))
        work.rows.pop_back();
    header.insert("SIRKOD", user.company);
    // GUMRUKFIRKOD keeps the pallets per row; storedPerRow reads it back to choose the window a
    // stored slip opens in.
    header.insert("GUMRUKFIRKOD", double(work.perRow));
    // Every product code of the rows is read in one statement, however many pallets the slip holds.
    QStringList codes;
    for (const SlipRow& row : work.rows)
        for (int slot = 0; slot < work.perRow; ++slot) {
            // Trimmed here and again in the loop below, so the lookup uses the same text that was
            // queried.
            const QString code = text(row, slotColumn("MALKODU", slot)).trimmed();
            if (!code.isEmpty() && !codes.contains(code))
                codes << code;
        }
    const QHash<QString, QVariantMap> cards = stockCards(db, user.company, codes);
    for (SlipRow& row : work.rows) {
        for (int slot = 0; slot < work.perRow; ++slot) {
            const QString code = text(row, slotColumn("MALKODU", slot)).trimmed();
            // The first slot must name a product with a stock card, and "0" counts as no code.
            // Later slots may stay empty.
            if (slot == 0 && (code.isEmpty() || code == QLatin1String("0")))
                return refused(QStringLiteral("Stok Belirtmediniz"), "grid");
            const auto card = cards.constFind(code);
            if (slot == 0 && card == cards.constEnd())
                return refused(
                    QStringLiteral("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol "
                                   "Ediniz."),
                    "grid");
            // A later slot without a card, empty or unknown, gets null in all five columns, so no
            // name or group of a former product stays behind. With perRow 2 the third slot is not
            // visited and keeps its values.
            const QVariantMap found = card == cards.constEnd() ? QVariantMap{} : *card;
            row.insert(slotColumn("MALKODU", slot), found.value("KODU"));
            row.insert(slotColumn("MALADI", slot), found.value("ADI"));
            row.insert(slotColumn("STOKGRUP", slot), found.value("GRUPKODU"));
            row.insert(slotColumn("STOKGRUP1", slot), found.value("GRUPKODU1"));
            row.insert(slotColumn("STOKGRUP2", slot), found.value("GRUPKODU2"));
        }
    }
    // The summary rows are priced before the header is totalled, because the totals are taken from
    // the priced rows.
    for (SlipRow& entry : work.summary) priceSummaryRow(entry);
    totalHeader(header, work.summary);
    return std::nullopt;
}

// The header's copies on a row or summary row, under the number the slip is stored with.
void stampRows(SlipDocument& work) {
    // Call this after the header has its final number. Rows written with these copies would differ
    // from the header if one of the fields were changed afterwards.
    const SlipRow& h = work.header;
    for (SlipRow& row : work.rows) {
        // Each pair names the row's column first and the header's second, so the header's FIRKOD
        // lands in ALICIFIRKOD.
        for (const auto& [target, source] :
             std::initializer_list<std::pair<const char*, const char*>>{{"SIRKOD", "SIRKOD"},
                                                                        {"FISNO", "FISNO"},
                                                                        {"TARIH", "TARIH"},
                                                                        {"ALICIFIRKOD", "FIRKOD"},
                                                                        {"ALICIFIRMAADI", "FIRMAADI"},
                                                                        {"ALT_ALICIFIRKOD", "AFIRKOD"},
                                                                        {"ALT_ALICIFIRMAADI", "AFIRMAADI"},
                                                                        {"PARTINO", "PARTINO"},
                                                                        {"SOFOR", "SOFOR"}})
            row.insert(s(target), h.value(s(source)));
    }
    for (SlipRow& entry : work.summary) {
        entry.insert("SIRKOD", h.value("SIRKOD"));
        entry.insert("FISNO", h.value("FISNO"));
    }
}

}  // namespace

SlipResult saveSlip(db::Database& db, const SlipUser& user, SlipDocument& slip) {
    SlipDocument work = slip;
    // The checks run before the transaction, so a refusal there holds no lock. They query the
    // stock cards, so a database error at this stage is turned into a Failed result here.
    try {
        if (auto refusal = checkAndComplete(db, user, work))
            return *refusal;
    } catch (const db::DbError& error) {
        return {SlipResult::Outcome::Failed, error.message(), {}};
    }
    SlipResult result = inTransaction(db, [&] {
        SlipRow& header = work.header;
        // Locking comes before the first write, so a stale window is turned away before it has
        // touched rows, pallets or ledger.
        std::optional<SlipRow> stored = lockStoredHeader(db, work);
        if (work.state == SlipState::New) {
            // The insert works on a copy, and work.header takes over just the number and the
            // writer. If 57 was proposed and 58 claimed, the rows, pallet marks and ledger key
            // below all use 58, because number is read after this block. stored now means the row
            // just inserted, not one another window holds under 57.
            SlipRow claimed = header;
            insertHeader(db, user, claimed);
            header.insert("FISNO", claimed.value("FISNO"));
            header.insert("KKULLANICI", user.userName);
            stored = claimed;
        }
        const QString company = user.company;
        const double number = num(header, "FISNO");
        stampRows(work);
        // The former buyer is read from the stored row because the header's own FIRKODTEMP is
        // overwritten further down. Stored 120 and now 135: the movement under 120 is removed here
        // and postSale writes one under 135. With 0 there is no former buyer, and with the same
        // buyer the key has not changed.
        const double former = num(*stored, "FIRKODTEMP");
        if (former != 0 && former != num(header, "FIRKOD"))
            ledger::removeLedgerRows(db, saleKey(company, former, number));
        // Every slot counts, whatever the window shows: a three-pallet slip saved from the two-pallet window
        // keeps its third pallets loaded.
        if (auto taken = markPallets(db, company, number, header.value("TARIH").toDate(),
                                     rowBarcodes(work.rows, kMaxSlots)))
            throw Refusal{refused(*taken, "grid")};
        // Reached when no pallet was taken. The refusal above is thrown because a plain return
        // would end the lambda as a success and keep what was written before it, such as the
        // ledger removal.
        replaceRows(db, s(kRowsTable), company, number, work.rows);
        // The buyer being saved becomes the former buyer of the next save or delete. Set it before
        // updateHeader, or it does not reach the table.
        header.insert("FIRKODTEMP", header.value("FIRKOD"));
        header.insert("FIRMAADITEMP", header.value("FIRMAADI"));
        header.insert("DKULLANICI", user.userName);
        updateHeader(db, header);
        postSale(db, user, header);
        replaceRows(db, s(kSummaryTable), company, number, work.summary, {QStringLiteral("IDNO")});
        // Read back after the update, while the transaction still holds the row, so the value is
        // this save's own. Without it the window's next save would be refused as stale because of
        // its own write.
        work.counter = db.scalar(
            QStringLiteral("SELECT SURUM FROM yuklemeana WHERE SIRKOD = ? AND FISNO = ?"), {company, number});
        work.header.insert(s(db::kChangeCounterColumn), work.counter);
    });
    if (result.done()) {
        // Saved makes writeBuyerHeader and dropReservation leave the slip alone from now on.
        work.state = SlipState::Saved;
        slip = std::move(work);
    }
    return result;
}

// A product in the first or second slot of the current row lets the delete go on without a query.
// Without a valid current row, such as -1 or an empty grid, the count alone decides: one
// registered pallet does not hold the delete back, two do.
bool mobileLoadingBlocksDelete(db::Database& db, const SlipDocument& slip, const QDate& rangeStart) {
    if (slip.currentRow >= 0 && std::size_t(slip.currentRow) < slip.rows.size()) {
        const SlipRow& row = slip.rows[std::size_t(slip.currentRow)];
        if (!blank(row, "MALKODU") || !blank(row, "MALKODU_1"))
            return false;
    }
    // The batch stays empty because the mobile count does not filter by it. The range ends on the
    // slip's own date, both ends included.
    const PalletSelection selection{
        slip.header.value("SIRKOD").toString(), num(slip.header, "FIRKOD"), {}, rangeStart,
        slip.header.value("TARIH").toDate(),    num(slip.header, "FISNO")};
    return mobilePalletCount(db, selection) > 1;
}

SlipResult deleteSlip(db::Database& db, const SlipUser& user, SlipDocument& slip) {
    if (slip.state == SlipState::New)
        return {};  // nothing of this window's is stored; a slip another window stored under the number stays
    SlipResult result = inTransaction(db, [&] {
        // Read before the deletes, since FIRKODTEMP is still needed for the ledger once the header
        // row is gone.
        const std::optional<SlipRow> stored = lockStoredHeader(db, slip);
        if (!stored)
            return;
        const QString company = user.company;
        const double number = num(*stored, "FISNO");
        db.exec(QStringLiteral("DELETE FROM yuklemedetay WHERE SIRKOD = ? AND FISNO = ?"), {company, number});
        db.exec(QStringLiteral("DELETE FROM yuklenenpaletler WHERE SIRKOD = ? AND FISNO = ?"),
                {company, number});
        unmarkPallets(db, company, number);
        db.exec(QStringLiteral("DELETE FROM yuklemeana WHERE SIRKOD = ? AND FISNO = ?"), {company, number});
        db.exec(QStringLiteral("DELETE FROM yuklemetoplam WHERE SIRKOD = ? AND FISNO = ?"),
                {company, number});
        // The sale was posted on FIRKODTEMP, not on the FIRKOD the window shows, which may have
        // been edited since. With 0 there is no movement to remove.
        const double buyer = num(*stored, "FIRKODTEMP");
        if (buyer != 0)
            ledger::removeLedgerRows(db, saleKey(company, buyer, number));
    });
    if (result.done()) {
        // The header fields stay in the document. State New makes a further save insert a header
        // again instead of looking for the deleted one.
        slip.rows.clear();
        slip.summary.clear();
        slip.state = SlipState::New;
        slip.counter = {};
    }
    return result;
}

SlipResult writeBuyerHeader(db::Database& db, const SlipUser& user, SlipDocument& slip) {
    if (slip.state == SlipState::Saved)
        return {};
    // Header and counter are worked on as locals and handed over on success. The first call
    // inserts and turns New into Reserved; later ones update the same number, so entering the
    // buyer again uses up no further number.
    SlipRow header = slip.header;
    QVariant counter;
    SlipResult result = inTransaction(db, [&] {
        if (slip.state == SlipState::New) {
            insertHeader(db, user, header);
        } else {
            // The returned row is not needed; the call is made for the lock and for the stale
            // check, which leaves the lambda by an exception.
            lockStoredHeader(db, slip);
            header.insert("SIRKOD", user.company);
            updateHeader(db, header);
        }
        counter = db.scalar(QStringLiteral("SELECT SURUM FROM yuklemeana WHERE SIRKOD = ? AND FISNO = ?"),
                            {user.company, header.value("FISNO")});
    });
    if (result.done()) {
        header.insert(s(db::kChangeCounterColumn), counter);
        slip.header = header;
        slip.counter = counter;
        slip.state = SlipState::Reserved;
    }
    return result;
}

void dropReservation(db::Database& db, const SlipUser& user, const SlipDocument& slip) {
    if (slip.state != SlipState::Reserved)
        return;
    // Test and removal are one statement. If another write raised the counter or stored rows, it
    // matches nothing and the header stays, without a message. A null SURUM counts as 0, and so
    // does an empty counter in the slip.
    db.exec(
        QStringLiteral("DELETE FROM yuklemeana WHERE SIRKOD = ? AND FISNO = ? AND COALESCE(SURUM, 0) = ? AND "
                       "NOT EXISTS (SELECT 1 FROM yuklemedetay WHERE SIRKOD = ? AND FISNO = ?)"),
        {user.company, slip.header.value("FISNO"), slip.counter.toLongLong(), user.company,
         slip.header.value("FISNO")});
}

}  // namespace zitra::loading
