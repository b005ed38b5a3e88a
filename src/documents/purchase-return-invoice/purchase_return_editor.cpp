/*
 * Adapts the shared document editor to purchase returns, in several places by running the base
 * method and then changing its result. Local and currency prices are tied by the header's
 * DOVIZKUR: the currency price is the local one divided by the rate, or 0 when the rate is 0. A
 * changed rate recalculates the lines, while a price entered with VAT is reduced first and then
 * finished as a typed price. Campaign lookups and header audit rows both take their time from
 * now(), so a supplied clock governs them alike.
 */
#include "documents/purchase-return-invoice/purchase_return_editor.h"

#include "documents/family/account_entry.h"
#include "documents/family/audit_rows.h"
#include "documents/family/line_calc.h"
#include "documents/family/line_entry.h"
#include "documents/purchase-return-invoice/purchase_return.h"
#include "session/clock.h"
#include "stock/audit_log.h"

namespace zitra::documents {

namespace {

// The first campaign of the item for the day and hour: the account's when `account` is given, else the
// general ones (FIRKOD below 1).
std::optional<QVariantMap> campaignOf(db::Database& db, const QString& company, const QString& code,
                                      const QDate& date, const QTime& time, std::optional<double> account) {
    // A campaign with no account counts as 0 and so as a general one. Only the account form of the
    // rule has a placeholder.
    const QString accountRule =
        account ? QStringLiteral("FIRKOD = ?") : QStringLiteral("COALESCE(FIRKOD, 0) < 1");
    QVariantList params{company};
    if (account)
        params << *account;
    // The values must follow the order of the placeholders, with the account, if given, between
    // company and code. Date and time go in twice, once for each end of the range, and both ends
    // are included.
    params << code << date << date << time << time;
    const auto rows = db.rows(
        QStringLiteral("SELECT FIYATI, ISK, SSAAT FROM kampanya WHERE SIRKOD = ? AND %1 AND MALKODU = ? "
                       "AND BASLANGICTARIHI <= ? AND BITISTARIHI >= ? AND BSAAT <= ? AND SSAAT >= ? "
                       "ORDER BY KODU LIMIT 1")
            .arg(accountRule),
        params);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace

PurchaseReturnEditor::PurchaseReturnEditor(db::Database& db, EditorLogin login)
    : DocumentEditor(db, purchaseReturnProfile(), std::move(login)) {}

// Without a supplied clock the system time is used.
QDateTime PurchaseReturnEditor::now() const {
    return clock_ ? clock_->now() : QDateTime::currentDateTime();
}

// The contact is cleared on every entry, so an unknown account does not keep the previous one's.
// For a found account it becomes YETKILI and TELEFON1 joined by an underscore.
DocumentEditor::AccountEntry PurchaseReturnEditor::accountEnter(double code) {
    AccountEntry entry = DocumentEditor::accountEnter(code);
    lastAccountFound_ = entry.found;
    contact_.clear();
    if (entry.found) {
        const auto rows =
            db_.rows(QStringLiteral("SELECT YETKILI, TELEFON1 FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                     {login_.company, code});
        if (!rows.empty())
            contact_ = rows.front().value(QStringLiteral("YETKILI")).toString() + u'_' +
                       rows.front().value(QStringLiteral("TELEFON1")).toString();
    }
    return entry;
}

void PurchaseReturnEditor::headerUpsert() {
    if (headerLeftToSave())
        return;
    // Read before the base method stores the header, because the audit row must tell a first save
    // from a later one.
    const bool held = holdsRow();
    DocumentEditor::headerUpsert();
    stock::appendAuditRow(
        db_, {login_.company, now(), held ? QStringLiteral("DÜZELTİLDİ") : QStringLiteral("EKLENDİ"),
              profile_.auditScreenName, login_.userName, headerAuditText(header(), true)});
}

// Keeps each line's local price and derives the currency price again: 100 at a rate of 40 becomes
// 2.5. Returns true if at least one line was touched.
bool PurchaseReturnEditor::rateChanged() {
    const double rate = header().num("DOVIZKUR");
    const auto percent = generalPercentOf(header().value("ISKORN"));
    bool changed = false;
    for (std::size_t i = 0; i < lines().size(); ++i) {
        DocRow& line = lines()[i];
        // Emptiness is tested as well, because at a rate of 0 a line that never had a rate could
        // pass for up to date.
        if (line.num("DOVIZKURU") == rate && !line.isEmpty("DOVIZKURU"))
            continue;
        line.set("DOVIZKURU", rate);
        line.set("DOVIZFIYATI", rate == 0 ? 0.0 : double((long double)(line.num("FIYATI")) / rate));
        lineCalc(line, percent, rate, profile_.lineCalcRules);
        mirrorLineSync(int(i));
        markChanged();
        changed = true;
    }
    return changed;
}

DocumentEditor::LineResult PurchaseReturnEditor::lineLookupCell(int row, const QString& column) {
    if (column == QLatin1String("Kasiyeradi") &&
        lines()[std::size_t(row)].text("Kasiyeradi").compare(QLatin1String("Dahil"), Qt::CaseInsensitive) ==
            0)
        return vatIncludedPrice(row);
    return DocumentEditor::lineLookupCell(row, column);
}

DocumentEditor::LineResult PurchaseReturnEditor::vatIncludedPrice(int row) {
    DocRow& line = lines()[std::size_t(row)];
    const QString& table =
        line.text("TIP") == QLatin1String(kServiceLine) ? profile_.serviceCardTable : profile_.stockCardTable;
    // A table name cannot be bound as a parameter, so it is quoted into the text. A null rate
    // reads as 0.
    const QVariant rate = db_.scalar(
        QStringLiteral("SELECT KDV FROM %1 WHERE SIRKOD = ? AND KODU = ?").arg(db::quoteIdentifier(table)),
        {login_.company, line.value("MALKODU")});
    // The Dahil just chosen gives way to the header's mode, as the price stored next no longer
    // contains VAT.
    line.set("Kasiyeradi", header().value("Bankaadi"));
    line.set("FIYATI", priceWithoutVat(line.num("FIYATI"), rate.toDouble()));
    line.set("KDV", rate.toDouble());
    // The new price is finished as a typed one: amount, currency price and the line's figures follow it.
    return DocumentEditor::lineLookupCell(row, QStringLiteral("FIYATI"));
}

// A MUHKODU that is already stored wins over the new one; an empty one lets the new value through.
// The two balances always return to their former values.
void PurchaseReturnEditor::saveHeader(DocRow& header, const DocRow& before, int) const {
    if (!before.isEmpty("MUHKODU"))
        header.set("MUHKODU", before.value("MUHKODU"));
    for (const char* column : {"ESKIBAKIYE", "YENIBAKIYE"}) header.set(column, before.value(column));
}

// Alinan is added with its sign: a total of 1000 and -300 leave 700.
void PurchaseReturnEditor::printBalances(DocRow& header, double grandTotal) const {
    header.set("Kalan", grandTotal + header.num("Alinan"));
}

void PurchaseReturnEditor::lineDefaults(DocRow& line) const {
    DocumentEditor::lineDefaults(line);
    line.set("Kasiyeradi", QStringLiteral("Hariç"));
}

// Prices are taken as without VAT whatever the header says; a line marked Dahil is converted by
// vatIncludedPrice.
LineEntryContext PurchaseReturnEditor::lineContext(const std::optional<QVariantMap>& account) const {
    LineEntryContext ctx = DocumentEditor::lineContext(account);
    ctx.vatIncludedMode = false;
    return ctx;
}

void PurchaseReturnEditor::applyCampaign(DocRow& line, const Card&) {
    const QDateTime at = now();
    // Fractions of a second are dropped, so 18:00:00.500 is compared as 18:00:00.
    const QTime time = QTime(at.time().hour(), at.time().minute(), at.time().second());
    const QDate date = header().value("FISTAR").toDate();
    const QString code = line.text("MALKODU");
    // A campaign of the account, even one that does not apply, closes the way to the general ones.
    std::optional<QVariantMap> campaign =
        campaignOf(db_, login_.company, code, date, time, header().num("FIRKOD"));
    if (!campaign)
        campaign = campaignOf(db_, login_.company, code, date, time, std::nullopt);
    // Stricter than the query: a campaign ending at 18:00:00 is found at that second but not
    // applied. A line that already has a quantity keeps its price and discount.
    if (!campaign || !(campaign->value(QStringLiteral("SSAAT")).toTime() > time) || line.num("MIKTAR") != 0)
        return;
    const double price = campaign->value(QStringLiteral("FIYATI")).toDouble();
    if (price != 0) {
        line.set("FIYATI", price);
        // The currency price follows the local one, as for a typed price.
        const double rate = header().num("DOVIZKUR");
        line.set("DOVIZFIYATI", rate == 0 ? 0.0 : double((long double)(price) / rate));
    }
    // Set even when the campaign has no price of its own, so a campaign may give a discount alone.
    line.set("ISK3", campaign->value(QStringLiteral("ISK")).toDouble());
}

}  // namespace zitra::documents
