/*
 * Finds the account cards of one type that had no ledger movement of a chosen kind in a period,
 * and declares the report that lists them. idleAccounts reads three sets, the accounts that moved,
 * the balances and the cards, and joins them in memory by account code, so the number of queries
 * does not grow with the number of cards. The declaration's list callback checks the typed account
 * type, fills the request, calls idleAccounts and turns its answer into rows, summary and
 * messages. The criteria table feeds both sides: its order gives the option's index, which selects
 * the movement types and the title.
 */
#include "reports/idle_accounts.h"

#include <algorithm>

#include <QSet>
#include <cmath>

#include "accounts/account_ranges.h"
#include "format/masks.h"
#include "money/money.h"
#include "session/form_context.h"

namespace zitra::reports {

namespace {

using format::kAmountMask;

struct Criterion {
    // The text offered in the filter panel; title is the one printed in the summary.
    const char* option;
    const char* title;
    // Ready SQL for the inside of an IN list, quotes and commas included.
    const char* movements;  // fixed ledger movement types; empty: every row
};
// The position is the value of IdleAccountsRequest::criterion, so an entry put in the middle would
// shift the meaning of the indexes after it.
const Criterion kCriteria[] = {{"İşlem Görmemiş Hesaplar", "İŞLEM GÖRMEMİŞ HESAPLAR", ""},
                               {"Ödeme Yapmıyan Müşteri", "ÖDEME YAPMIYAN MÜŞTERİLER", "'22'"},
                               {"Ürün Almıyan Müşteri", "ÜRÜN ALMIYAN MÜŞTERİLER", "'20', '100', '225'"},
                               {"Gelmiyen Toptancı", "GELMEYEN TOPTANCI", "'10', '11', '224'"}};

// Brings an index outside the table to its nearest end: -1 gives entry 0 and 7 gives entry 3. The
// query and the printed title both pass through here, so they can't disagree on the criterion.
const Criterion& criterionOf(int index) {
    return kCriteria[std::clamp(index, 0, int(std::size(kCriteria)) - 1)];
}

}  // namespace

IdleAccounts idleAccounts(db::Database& db, const IdleAccountsRequest& request) {
    const Criterion& criterion = criterionOf(request.criterion);
    // Gathers the accounts to leave out, not those to show: a card without ledger rows could not
    // turn up in a query on carihareket alone.
    QString moved = QStringLiteral(
        "SELECT DISTINCT FIRKOD FROM carihareket WHERE SIRKOD = ? AND HESAPTURU = ? AND TARIH BETWEEN ? AND "
        "?");
    // The condition is added only for a non-empty list, as IN () is not valid in MySQL. The list
    // comes from the constant table and adds no placeholder, so the four bound values fit the
    // statement either way.
    if (*criterion.movements)
        moved += QStringLiteral(" AND ISLEMTURU IN (%1)").arg(QString::fromUtf8(criterion.movements));
    QSet<qint64> movedAccounts;
    // Codes go through double to qint64 here, for the balances and for the cards alike; the
    // lookups below depend on the three conversions being the same.
    for (const QVariantMap& row :
         db.rows(moved, {request.company, request.accountType, request.from, request.to}))
        movedAccounts.insert(qint64(row.value(QStringLiteral("FIRKOD")).toDouble()));

    // The balances of the type's cards in one pass over their ledger, every date included.
    QHash<qint64, money::Money> balances;
    // The type is bound before the company because the placeholder in the JOIN precedes the one in
    // WHERE. The type tested is that of the card, while the query above tests the type stored in
    // the ledger row.
    for (const QVariantMap& row :
         db.rows(QStringLiteral(
                     "SELECT h.FIRKOD, SUM(h.BORC) AS BORCLAR, SUM(h.ALACAK) AS ALACAKLAR FROM carihareket h "
                     "JOIN firma f ON f.SIRKOD = h.SIRKOD AND f.FIRKOD = h.FIRKOD AND f.HESAPTURU = ? "
                     "WHERE h.SIRKOD = ? GROUP BY h.FIRKOD"),
                 {request.accountType, request.company}))
        balances.insert(qint64(row.value(QStringLiteral("FIRKOD")).toDouble()),
                        money::Money::fromDouble(row.value(QStringLiteral("BORCLAR")).toDouble()) -
                            money::Money::fromDouble(row.value(QStringLiteral("ALACAKLAR")).toDouble()));

    IdleAccounts result;
    const std::vector<QVariantMap> cards =
        db.rows(QStringLiteral("SELECT FIRKOD, FIRMAADI, SEHIR, TELEFON1, DURUMU FROM firma WHERE SIRKOD = ? "
                               "AND HESAPTURU = ? ORDER BY FIRKOD"),
                {request.company, request.accountType});
    qsizetype position = 0;
    for (const QVariantMap& card : cards) {
        // Called before the test for movement, so the gauge also advances over cards that are left
        // out; with 3 cards it gets positions 0, 1 and 2 of 3. An unset callback is passed over.
        if (request.advance)
            request.advance(position++, static_cast<qsizetype>(cards.size()));
        // Set ahead of the skip, so the caller can tell a type without cards from one whose cards
        // all moved.
        result.anyCard = true;
        const qint64 code = qint64(card.value(QStringLiteral("FIRKOD")).toDouble());
        if (movedAccounts.contains(code))
            continue;
        // A card without ledger rows is missing from the hash and gets a default Money, the same
        // value the comparisons use as zero, hence side "-" and balance 0.
        const money::Money balance = balances.value(code);
        // Debit minus credit: BORC 1200 and ALACAK 1500 give -300, shown as BAKIYE 300 with side
        // "A". The sign lives in BA alone, since BAKIYE is stored as an absolute value.
        const QString side = balance < money::Money()   ? QStringLiteral("A")
                             : balance > money::Money() ? QStringLiteral("B")
                                                        : QStringLiteral("-");
        // TELEFON and TELEFON1 carry the same number: the grid shows the first, and both are among
        // the fields of the template.
        result.rows.push_back({{QStringLiteral("FIRKOD"), code},
                               {QStringLiteral("FIRADI"), card.value(QStringLiteral("FIRMAADI"))},
                               {QStringLiteral("TELEFON"), card.value(QStringLiteral("TELEFON1"))},
                               {QStringLiteral("TELEFON1"), card.value(QStringLiteral("TELEFON1"))},
                               {QStringLiteral("SEHIR"), card.value(QStringLiteral("SEHIR"))},
                               {QStringLiteral("DURUM"), card.value(QStringLiteral("DURUMU"))},
                               {QStringLiteral("BAKIYE"), std::abs(balance.toDouble())},
                               {QStringLiteral("BA"), side}});
    }
    return result;
}

report_form::ReportDeclaration idleAccountsDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kIdleAccountsClass);
    d.whileListing = report_form::WhileListing::Gauge;
    d.caption = QStringLiteral("Hareket Görmeyen Cari Hesaplar");
    // The shared account-type range is copied and then narrowed to a single box. Its default
    // bounds are cleared so that a box left empty arrives as empty text, which the list callback
    // refuses.
    report_form::CodeRangeFilter type = accounts::rangeFilter(accounts::accountTypeRange());
    type.caption = QStringLiteral("Cari Hesap Türü");
    type.single = true;
    type.emptyFrom.clear();
    type.emptyTo.clear();
    type.wholeNumbers = report_form::WholeNumbers::Always;
    report_form::OptionFilter criterion{QStringLiteral("criterion"), QStringLiteral("Rapor Kriteri"), {}};
    // Options are added in table order, which is what lets the chosen index go straight into
    // criterionOf.
    for (const Criterion& c : kCriteria) criterion.options << QString::fromUtf8(c.option);
    criterion.inEnterOrder = false;
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih Aralığı")}, type, criterion};
    // Enter in the type's box stays there.
    d.enterOnLastFilter = report_form::EnterOnLastFilter::StaysPut;
    d.datasetName = QStringLiteral("data");
    d.skyBlueFocus = true;
    // The template is shared with the list of accounts without payment, whose representative and contact
    // stay blank here.
    d.fields = {QStringLiteral("SATICIKODU"), QStringLiteral("SATICIADI"), QStringLiteral("YETKILI"),
                QStringLiteral("FIRKOD"),     QStringLiteral("FIRADI"),    QStringLiteral("TELEFON"),
                QStringLiteral("TELEFON1"),   QStringLiteral("SEHIR"),     QStringLiteral("DURUM"),
                QStringLiteral("BAKIYE"),     QStringLiteral("BA")};
    d.columns = {{QStringLiteral("FIRKOD"), QStringLiteral("Cari Kodu")},
                 {QStringLiteral("FIRADI"), QStringLiteral("Cari Ünvanı")},
                 {QStringLiteral("TELEFON"), QStringLiteral("Telefon")},
                 {QStringLiteral("SEHIR"), QStringLiteral("Şehir")},
                 {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), kAmountMask},
                 {QStringLiteral("BA"), QStringLiteral("B/A")},
                 {QStringLiteral("DURUM"), QStringLiteral("Durum")}};
    using report_form::FooterCell;
    d.footer = {{QStringLiteral("FIRKOD"), FooterCell::Kind::Count, {}},
                {QStringLiteral("BAKIYE"), FooterCell::Kind::Sum, kAmountMask}};
    d.summaryFields = {
        QStringLiteral("SIRKET"),       QStringLiteral("BASLANGICTARIHI"),   QStringLiteral("BITISTARIHI"),
        QStringLiteral("TURU"),         QStringLiteral("HESAPTURU"),         QStringLiteral("CARIGRUP"),
        QStringLiteral("CARIGRUP1"),    QStringLiteral("CARIGRUP2"),         QStringLiteral("CARIGRUP3"),
        QStringLiteral("CARIHESAPADI"), QStringLiteral("MUSTERITEMSILCISI"), QStringLiteral("FiltreTuru")};
    d.templateFile = QStringLiteral("WRAPOR\\hareketgormeyencariler.prt");
    d.exportName = QStringLiteral("HAREKET GÖRMEYEN CARİ HESAPLAR");
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        // The key is that of the account-type filter above; as the filter has a single box, only
        // the from side is read.
        const QString typed = values.range(QStringLiteral("hesapTuru")).from.trimmed();
        // Thrown before any query runs, so no list is built without an account type.
        if (typed.isEmpty())
            throw report_form::ListRefused{QStringLiteral("Hesap Türünü Seçmedeniz")};
        IdleAccountsRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        // Text that yields no bound falls back to type 0 and is listed as such, not refused.
        request.accountType = accounts::rangeBound(typed).value_or(0);
        request.criterion = values.option(QStringLiteral("criterion"));
        report_form::ListResult result;
        result.summary = {{QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("BASLANGICTARIHI"), values.from},
                          {QStringLiteral("BITISTARIHI"), values.to},
                          {QStringLiteral("TURU"), QString::fromUtf8(criterionOf(request.criterion).title)}};
        const QVariant name =
            list.db.scalar(QStringLiteral("SELECT ADI FROM hesapturu WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                           {request.company, request.accountType});
        // The name is added only when the type is found in hesapturu; otherwise the summary has no
        // HESAPTURU entry.
        if (name.isValid() && !name.isNull())
            result.summary.insert(QStringLiteral("HESAPTURU"), name);
        request.advance = list.advancer();
        IdleAccounts found = idleAccounts(list.db, request);
        // Moving the rows out leaves anyCard readable, as it is a separate bool.
        result.rows = std::move(found.rows);
        // Every card of the type moved: an empty list, without a message.
        result.quietWhenEmpty = found.anyCard;
        // Set on every run; quietWhenEmpty decides whether it matters, so the message is meant for
        // a type that has no cards.
        result.emptyMessage = QStringLiteral("Belirtilen Kriterlere Uygun Kayıt Bulunamadı!");
        return result;
    };
    return d;
}

}  // namespace zitra::reports
