/*
 * Fits accounting vouchers into the general receipt slip window. The profile names the tables and
 * columns and supplies four store functions: start and load build a Receipt out of header and line
 * maps, save turns the maps back into a VoucherSave for the posting service, and remove deletes
 * the voucher. A loaded receipt carries the change counter in its header and its stored line
 * numbers in knownLines; save and remove depend on both to notice a changed voucher and to tell
 * stored lines from new ones. The window description adds captions, fields, entry order and
 * account lookup.
 */
#include "accounting/voucher_editor.h"

#include <map>
#include <set>

#include "accounting/account_card_form.h"
#include "accounting/chart_pick_lists.h"
#include "accounting/voucher_list.h"
#include "accounting/voucher_posting.h"
#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "db/transaction.h"
#include "format/number_text.h"
#include "money/money.h"
#include "receipt_slip/receipt_store.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "shell/exchange_rates.h"
#include "text/source_text.h"

namespace zitra::accounting {

using receipt_slip::Receipt;
using receipt_slip::ReceiptProfile;
using receipt_slip::SlipActor;
using receipt_slip::SlipOutcome;
using text::s;

namespace {

// The counter travels in the header map beside the visible fields: receiptOf puts it there, saves
// and deletes compare with it, and a successful save replaces it.
const QString& counterColumn() {
    static const QString column = QString::fromLatin1(db::kChangeCounterColumn);
    return column;
}

// The company is handed in by the caller and not read from the header's SIRKOD. A missing kind or
// number becomes 0.
VoucherKey keyOf(const QString& company, const QVariantMap& header) {
    VoucherKey key;
    key.company = company;
    key.kind = header.value(s("FISTUR")).toInt();
    key.number = header.value(s("FISNO")).toInt();
    return key;
}

// A number typed into a text cell of the grid (the quantity), with a decimal comma or point.
double typedNumber(const QVariant& value) {
    // A cell that already holds a number is taken as it is. Text that does not parse counts as 0,
    // which is why saveOnScreen tests the cell before lineOf gets here.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int)
        return value.toDouble();
    return format::parseNumber(value.toString().trimmed()).value_or(0);
}

// headerOf reads this map back under the same keys, so a renamed key must change in both. User
// code and name are not in it, because a save takes them from the actor.
QVariantMap headerMap(const VoucherHeader& h) {
    return {{s("SIRKOD"), h.key.company},
            {s("FISTUR"), h.key.kind},
            {s("FISNO"), h.key.number},
            {s("YEVMIYENO"), h.journalNumber},
            {s("MAKBUZNO"), h.journalNumber},  // shown in the frame's second number field, "Yevmiye No"
            {s("BOLUM"), h.department},
            {s("ISYERI"), h.workplace},
            {s("BELGENO"), h.documentNumber},
            {s("FISTAR"), h.date},
            {s("DOVIZTURU"), h.currency},
            {s("DOVIZKUR"), h.rate},
            {s("ACIKLAMA"), h.description},
            {s("Yaziile"), h.amountInWords},
            {s("RAPORADI"), voucherCaption(h.key.kind)}};
}

// Serves loading and also a save whose commit is in doubt, so that the TEMP copies come out the
// same either way.
QVariantMap lineMap(const VoucherLine& l) {
    return {{s("SIRA"), l.sequence},
            {s("HESAPKODU"), l.account},
            {s("HESAPADI"), l.accountName},
            {s("BORC"), l.debit},
            {s("ALACAK"), l.credit},
            {s("BORCDVZ"), l.debitCurrency},
            {s("ALACAKDOVIZ"), l.creditCurrency},
            {s("MIKTAR"), l.quantity},
            {s("DOVIZKURU"), l.rate},
            {s("DOVIZTURU"), l.currency},
            {s("ACIKLAMA"), l.description},
            {s("FFISTUR"), l.stockDocumentKind},
            // What the close compares with: the values this window loaded as last posted.
            {s("BORCTEMP"), l.debit},
            {s("ALACAKTEMP"), l.credit},
            {s("HESAPKODUTEMP"), l.account}};
}

// The default of 1 for department and workplace applies only when the key is absent. A key that is
// present with an empty value converts to 0.
VoucherHeader headerOf(const QVariantMap& m, const SlipActor& actor) {
    VoucherHeader h;
    h.key = keyOf(actor.company, m);
    h.journalNumber = m.value(s("YEVMIYENO")).toDouble();
    h.department = m.value(s("BOLUM"), 1).toDouble();
    h.workplace = m.value(s("ISYERI"), 1).toDouble();
    h.documentNumber = m.value(s("BELGENO")).toDouble();
    h.date = m.value(s("FISTAR")).toDate();
    h.currency = m.value(s("DOVIZTURU")).toString();
    h.rate = m.value(s("DOVIZKUR")).toDouble();
    h.description = m.value(s("ACIKLAMA")).toString();
    h.amountInWords = m.value(s("Yaziile")).toString();
    h.userCode = actor.userCode.toDouble();
    h.userName = actor.userName;
    return h;
}

VoucherLine lineOf(const QVariantMap& m, bool stored, const VoucherHeader& h, const SlipActor& actor) {
    VoucherLine l;
    // A new line is sent with sequence 0, whatever provisional SIRA it has on the screen.
    l.sequence = stored ? m.value(s("SIRA")).toInt() : 0;
    l.account = m.value(s("HESAPKODU")).toString().trimmed();
    l.accountName = m.value(s("HESAPADI")).toString();
    l.debit = m.value(s("BORC")).toDouble();
    l.credit = m.value(s("ALACAK")).toDouble();
    l.debitCurrency = m.value(s("BORCDVZ")).toDouble();
    l.creditCurrency = m.value(s("ALACAKDOVIZ")).toDouble();
    l.quantity = typedNumber(m.value(s("MIKTAR")));
    // A new line takes the voucher's rate. A stored one keeps the rate it states: the one it was made at, or
    // the voucher's new rate, which the window gives every line once the header's rate is changed.
    l.rate = stored ? m.value(s("DOVIZKURU")).toDouble() : h.rate;
    // The journal number, places and document number are repeated from the header on each line, so
    // a header change reaches the stored lines too when the voucher is saved.
    l.journalNumber = h.journalNumber;
    l.department = h.department;
    l.workplace = h.workplace;
    l.documentNumber = h.documentNumber;
    l.userCode = actor.userCode.toDouble();
    l.userName = actor.userName;
    l.description = m.value(s("ACIKLAMA")).toString();
    l.stockDocumentKind = m.value(s("FFISTUR")).toDouble();
    return l;
}

Receipt receiptOf(db::Database& db, const ReceiptProfile& profile, const StoredVoucher& stored) {
    Receipt receipt;
    receipt.header = headerMap(stored.header);
    receipt.header.insert(counterColumn(), stored.changeCounter);
    for (const VoucherLine& line : stored.lines) {
        receipt.lines.push_back(lineMap(line));
        receipt.knownLines.insert(line.sequence);
        receipt.lastLineNumber = std::max(receipt.lastLineNumber, static_cast<double>(line.sequence));
    }
    receipt.stored = true;
    receipt_slip::appendLine(db, profile, receipt);
    return receipt;
}

Receipt startVoucher(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                     QVariantMap header) {
    // The header passes through VoucherHeader and back, so the window starts with the full set of
    // header keys even if the caller filled in few of them.
    VoucherHeader h = headerOf(header, actor);
    h.department = 1;
    h.workplace = 1;
    // An opening voucher is dated today; the other kinds keep the login's work date.
    if (!h.date.isValid() || h.key.kind == kOpeningVoucher)
        h.date = actor.now.date();
    // New lines take over the header's rate, so a missing rate must not stay at 0.
    if (h.rate == 0)
        h.rate = 1;
    // Only proposed: the save takes the next free number if another voucher took this one meanwhile.
    h.key.number = nextVoucherNumber(db, h.key);
    // stored stays false and knownLines empty, so the first save sends the lines as new and states
    // no loaded counter.
    Receipt receipt;
    receipt.header = headerMap(h);
    receipt_slip::appendLine(db, profile, receipt);
    return receipt;
}

std::optional<Receipt> loadOnScreen(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                                    double kind, double number) {
    // Kind and number arrive as doubles and are cut to whole numbers for the key. An unknown
    // voucher gives nullopt and not an error.
    VoucherKey key;
    key.company = actor.company;
    key.kind = static_cast<int>(kind);
    key.number = static_cast<int>(number);
    const auto stored = loadVoucher(db, key);
    if (!stored)
        return std::nullopt;
    return receiptOf(db, profile, *stored);
}

QString refusedField(const QString& message) {
    // The field to return to is found from the wording of the posting message: one about an amount
    // ("Tutar") or about debit and credit ("Borç-Alacak") leads to BORC, any other to the account.
    // Rewording those messages can therefore move the cursor elsewhere.
    return message.contains(s("Tutar")) || message.contains(s("Borç-Alacak")) ? s("BORC") : s("HESAPKODU");
}

// Collects the whole save first, runs it in the database, and touches the receipt only after
// success. A refusal or failure leaves the screen's data as the user typed it.
SlipOutcome saveOnScreen(db::Database& db, const ReceiptProfile&, const SlipActor& actor, Receipt& receipt) {
    VoucherSave save;
    save.header = headerOf(receipt.header, actor);
    std::set<int> onScreen;
    for (std::size_t index = 0; index < receipt.lines.size(); ++index) {
        const QVariantMap& line = receipt.lines[index];
        // A quantity typed as text that is no figure is refused with its message, never stored as 0.
        if (const QVariant quantity = line.value(s("MIKTAR")); quantity.typeId() == QMetaType::QString &&
                                                               !quantity.toString().trimmed().isEmpty() &&
                                                               !format::numberIn(quantity))
            return SlipOutcome::refused(card_form::invalidNumberMessage(s("Miktar"), quantity.toString()),
                                        s("MIKTAR"), static_cast<int>(index));
        // SIRA alone does not show that a line is stored, since new lines on the screen have one
        // too; knownLines decides.
        const int sequence = line.value(s("SIRA")).toInt();
        const bool stored = receipt.knownLines.contains(sequence);
        if (stored)
            onScreen.insert(sequence);
        // One entry is added per screen line in the same order, so an index in save.lines, in
        // sequences or in failedLine also points into receipt.lines.
        save.lines.push_back(lineOf(line, stored, save.header, actor));
    }
    for (double known : receipt.knownLines) {
        if (!onScreen.contains(static_cast<int>(known)))
            save.deletedLines.push_back(static_cast<int>(known));
    }
    // For a new voucher loadedCounter stays unset, as there is no earlier state to compare with.
    if (receipt.stored)
        save.loadedCounter = receipt.header.value(counterColumn());
    save.deletingUser = actor.userName;
    save.now = actor.now;
    save.mark = receipt.saveMark;
    SaveOutcome outcome;
    std::vector<int> sequences;
    try {
        // The function may run again after a conflict, so it works from the prepared save and does
        // not change the receipt.
        outcome = db::retryOnConflict(db, [&] { return saveVoucher(db, save, &sequences); });
    } catch (const db::StaleWindow&) {
        return SlipOutcome::staleWindow();
    } catch (const db::DbError& error) {
        SlipOutcome failed = SlipOutcome::failedOn(error);
        // The lines as the window would hold them loaded from what the save wrote.
        if (failed.commitInDoubt)
            for (std::size_t index = 0; index < sequences.size(); ++index)
                if (sequences[index] != 0) {
                    // With the commit in doubt the lines may already be stored. Their new numbers
                    // and compare values are therefore handed back under the SIRA the screen still
                    // uses: a line shown as 6 and written as 3 gives key 6 with SIRA 3 and its
                    // TEMP copies.
                    VoucherLine written = save.lines[index];
                    written.sequence = sequences[index];
                    const QVariantMap loaded = lineMap(written);
                    QVariantMap copies;
                    for (const char* column : {"SIRA", "BORCTEMP", "ALACAKTEMP", "HESAPKODUTEMP"})
                        copies.insert(s(column), loaded.value(s(column)));
                    failed.writtenLines.emplace(receipt.lines[index].value(s("SIRA")).toDouble(), copies);
                }
        return failed;
    } catch (const money::OutOfRange& error) {
        // A stored line out of range, met under lock: the transaction is rolled back, nothing posted.
        return SlipOutcome::refused(
            card_form::figureOutOfRangeMessage(QString::fromStdString(error.caption())), s("DBGrid1"));
    }
    // A refusal tied to a line names its field and row. A negative failedLine means the voucher as
    // a whole, and the grid is named instead.
    if (!outcome.saved) {
        if (outcome.failedLine >= 0)
            return SlipOutcome::refused(outcome.message, refusedField(outcome.message), outcome.failedLine);
        return SlipOutcome::refused(outcome.message, s("DBGrid1"));
    }
    // The number can differ from the one proposed at the start: if 7 was taken meanwhile, the
    // header must now show the number really given.
    receipt.header.insert(s("FISNO"), outcome.number);
    receipt.header.insert(s("YEVMIYENO"), outcome.journalNumber);
    // The mark written with this save becomes the loaded counter, so the next save from the same
    // window does not take its own change for someone else's.
    receipt.header.insert(counterColumn(), save.mark);
    return SlipOutcome::ok();
}

SlipOutcome removeOnScreen(db::Database& db, const ReceiptProfile&, const SlipActor& actor,
                           Receipt& receipt) {
    // A voucher that was never stored is just cleared from the screen. For a stored one, a stale
    // window or a database error returns before the clearing below, so the lines stay visible.
    if (receipt.stored) {
        try {
            db::retryOnConflict(db, [&] {
                return deleteVoucher(db, keyOf(actor.company, receipt.header),
                                     receipt.header.value(counterColumn()), actor.userName, actor.now);
            });
        } catch (const db::StaleWindow&) {
            return SlipOutcome::staleWindow();
        } catch (const db::DbError& error) {
            return SlipOutcome::failed(error.message());
        }
    }
    receipt.lines.clear();
    receipt.knownLines.clear();
    receipt.stored = false;
    return SlipOutcome::ok();
}

std::optional<QVariantMap> chartAccount(db::Database& db, const QString& company, const QString& code) {
    // The chart can hold an account once per period; the ordering with LIMIT 1 takes the row of
    // the lowest period, so the answer does not vary between calls. The columns are returned under
    // the names of the voucher line.
    const auto rows = db.rows(s("SELECT HesapKodu, Aciklama1, DOVIZTURU FROM hesapplani WHERE SirKod = ? AND "
                                "HesapKodu = ? ORDER BY DONEM, DONEMKODU LIMIT 1"),
                              {company, code});
    if (rows.empty())
        return std::nullopt;
    return QVariantMap{{s("HESAPKODU"), rows.front().value(s("HesapKodu"))},
                       {s("HESAPADI"), rows.front().value(s("Aciklama1"))},
                       {s("DOVIZTURU"), rows.front().value(s("DOVIZTURU"))}};
}

void openNewAccount(session::FormContext& ctx, const QString& code) {
    // The receiver has to unpack the std::any as exactly AccountCardRequest, so the type must not
    // change on one side alone.
    ctx.forms().open(QString::fromLatin1(kAccountCardClass), std::any(AccountCardRequest{s("TYPED"), code}));
}

// A foreign currency's rate of the voucher date; 0 when none is stored even after the rate entry.
std::optional<double> voucherRate(session::FormContext& ctx, const QDate& date, const QString& currency) {
    return shell::ExchangeRates(ctx).rate(date, currency).value_or(0);
}

void startsFromRequest(const session::DocumentOpenRequest& request, QVariantMap& header,
                       std::function<void(db::Database&)>&) {
    // Just the kind is taken from the request. startVoucher needs it in the header, because the
    // proposed number and the date rule depend on it.
    header.insert(s("FISTUR"), request.FISTUR);
}

QString captionOf(const session::DocumentOpenRequest& request) {
    return voucherCaption(static_cast<int>(request.FISTUR));
}

// An empty result accepts the line, and field is set only on refusal. One amount in any of the
// four columns is enough: BORCDVZ 20 with BORC 0 passes.
QString lineWithoutAmount(const QVariantMap& line, QString& field) {
    for (const char* column : {"BORC", "ALACAK", "BORCDVZ", "ALACAKDOVIZ"}) {
        if (line.value(s(column)).toDouble() != 0)
            return {};
    }
    field = s("BORC");
    return s("En az bir parasal değer girmelisiniz");
}

ReceiptProfile makeProfile() {
    ReceiptProfile p;
    p.headerTable = s("muhasebefis");
    p.lineTable = s("muhasebefisdetay");
    p.documentType = 0;  // the kind comes with each voucher
    // The names are split at single spaces, so the space ending the first literal is needed to
    // keep BORCDVZ and ALACAKDVZ apart, and a doubled space would produce an empty column name.
    p.headerColumns = s("SIRKOD FISTUR FISNO YEVMIYENO BOLUM ISYERI BELGENO FISTAR BORC ALACAK BORCDVZ "
                        "ALACAKDVZ DOVIZTURU Yaziile DOVIZKUR ACIKLAMA RAPORADI SIRKETADI")
                          .split(u' ');
    p.lineColumns = s("SIRA HESAPKODU HESAPADI BORC ALACAK BORCDVZ ALACAKDOVIZ DOVIZTURU DOVIZKURU MIKTAR "
                      "ACIKLAMA")
                        .split(u' ');
    p.ledger.table.clear();  // the posting service moves the chart's balances instead
    p.cashBoxRequired = false;
    p.titleMissingMessage = s("Hesap Adını Boş Geçemezsiniz!");
    p.sides.enabled = true;
    p.sides.mustBalance = true;
    p.reserveHeader = false;
    p.headerDefaults = {{s("DOVIZKUR"), 1.0}};
    p.lineDefaults = {{s("HESAPKODU"), QString()}, {s("HESAPADI"), QString()}, {s("BORC"), 0.0},
                      {s("ALACAK"), 0.0},          {s("BORCDVZ"), 0.0},        {s("ALACAKDOVIZ"), 0.0},
                      {s("MIKTAR"), 0.0}};
    p.templateFile = s("muhasebefisi.frf");
    // The four functions keep no state of their own; what must last between calls is held in the
    // Receipt.
    p.store.start = &startVoucher;
    p.store.load = &loadOnScreen;
    p.store.save = &saveOnScreen;
    p.store.remove = &removeOnScreen;
    return p;
}

}  // namespace

// Built on first use and kept until the program ends. voucherWindow stores its address, so it must
// not become a temporary or a local object.
const ReceiptProfile& voucherProfile() {
    static const ReceiptProfile profile = makeProfile();
    return profile;
}

receipt_slip::SlipWindow voucherWindow() {
    receipt_slip::SlipWindow w;
    w.profile = &voucherProfile();
    w.className = QString::fromLatin1(kVoucherEditorClass);
    w.opening = session::Opening::Maximised;
    // The general caption; captionOf supplies the one that fits the voucher kind of an open
    // request.
    w.caption = s("Muhasebe Fişi");
    w.captionFor = &captionOf;
    w.storedRate = &voucherRate;
    w.startsFrom = &startsFromRequest;
    w.datedByWorkDate = true;
    w.receiptNumberFixed = true;
    // The kind, trade group and balance of the receipts have no place here; their cash box and
    // representative fields hold the workplace and the department.
    w.hiddenFields = {s("DBComboBox1"), s("DBLookupComboBox4"), s("bakiye")};
    w.workplaceFields.enabled = true;
    w.workplaceFields.workplaceMissing = s("İş Yeri Seçmelisiniz!");
    w.workplaceFields.departmentMissing = s("Bölüm Seçmelisiniz!");
    w.workplaceFields.headingsDataset = s("raporozeti");
    w.navyFields = {s("Edit1"), s("DBEdit8"), s("DBEdit3"), s("DBEdit2"), s("DBEdit1")};
    // Belongs with loadOnScreen, which reports an unknown number as nullopt.
    w.notFoundStartsNew = true;
    w.rateFixesCurrency = true;
    w.gridEntry.numberMissing =
        s("Fiş No Boş İşlem Yapamazsınız Lütfen  Üst Paneldeki Alanları  Doldurarak  "
          "Enter Tuşu İle Devam Ediniz");
    w.gridEntry.dateMissing = s("Tarih Alanı Boş İşlem Yapamazsınız");
    w.gridEntry.currencyMissing = s("Döviz Türü Seçmelisiniz");
    w.gridEntry.rateMissing = s("Döviz Kuru Girilmemiş");
    w.headerCaptions = {{s("Edit1"), s("Fiş No")}, {s("DBEdit8"), s("Yevmiye No")}};
    // Enter through the header: date, journal number, document number (then the currency or the rate, by
    // the frame), the rate to the workplace, the department to the description, the description to the grid.
    w.enterRuns = {{s("DBDateEdit1"), s("DBEdit8"), s("DBEdit3")},
                   {s("DBEdit2"), s("DBLookupComboBox1")},
                   {s("DBEdit1"), s("DBGrid1")}};
    // Columns and captions are matched by position, ten of each, so an insertion or move has to be
    // made in both lists. SIRA is part of the profile's line columns but is not shown here.
    w.columns = s("HESAPKODU HESAPADI BORC ALACAK BORCDVZ ALACAKDOVIZ DOVIZTURU DOVIZKURU MIKTAR ACIKLAMA")
                    .split(u' ');
    w.captions = {s("Hesap Kodu"),   s("Hesap Adı"),  s("Borç"),       s("Alacak"), s("Borç Döviz"),
                  s("Alacak Döviz"), s("Döviz Türü"), s("Döviz Kuru"), s("Miktar"), s("Açıklama")};
    // This is the last grid column, so the amount check of lineWithoutAmount comes when the rest
    // of the line can already be filled in.
    w.lineEndField = s("ACIKLAMA");
    w.lineEndRefusal = &lineWithoutAmount;
    // A typed code is looked up by chartAccount; for one that is not in the chart, the question
    // below offers to open the account card with that code.
    w.textAccounts.enabled = true;
    w.textAccounts.find = &chartAccount;
    w.textAccounts.openCard = &openNewAccount;
    w.textAccounts.pickList = QString::fromLatin1(kAccountPickListClass);
    w.textAccounts.unknownQuestion = s("Hesap Kaydı Tanımlı Değil, Eklemek İstermisiniz ?");
    w.textAccounts.currencyMessage = s("Seçilen Döviz Cinsiyle Hesap Kartının Döviz Cinsi Aynı Değil!");
    w.textAccounts.arrowsNeedConfirmed = true;
    w.sideAmounts.enabled = true;
    w.sideAmounts.bothSidesMessage = s("Borç-Alacak Aynı Satırda olamaz");
    w.viewOnlyPrints = true;
    w.closeQuestion = s("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTEMİSİNİZ ");
    return w;
}

// The window is registered from its description alone; its behaviour comes from the profile and
// the functions set in voucherWindow.
void registerVoucherEditor(session::FormRegistry& registry) {
    receipt_slip::registerSlipWindow(registry, voucherWindow());
}

}  // namespace zitra::accounting
