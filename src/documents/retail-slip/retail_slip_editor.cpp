#include "documents/retail-slip/retail_slip_editor.h"

#include "documents/family/document_figures.h"
#include "documents/family/line_calc.h"
#include "documents/family/line_cards.h"
#include "documents/family/line_entry.h"
#include "documents/family/line_profit.h"
#include "documents/retail-slip/retail_slip.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "money/rounding.h"

namespace zitra::documents {

namespace {

// The first campaign row of each kind valid at the date and time: the customer's own (0) and the general one
// of no customer (1), in one statement since the till asks at every scan. Another customer's campaign never
// prices this slip: the general rows are those of no customer.
const QString kCampaignCondition = QStringLiteral(
    "SIRKOD = ? AND MALKODU = %1 AND %2 AND ? BETWEEN BASLANGICTARIHI AND BITISTARIHI AND ? BETWEEN BSAAT "
    "AND SSAAT ORDER BY KODU LIMIT 1");
const QString kCustomersCampaign = QStringLiteral("FIRKOD = ?");
const QString kGeneralCampaign = QStringLiteral("COALESCE(FIRKOD, 0) < 1");

const QString& campaignStatement() {
    // The kind's number goes in last: the condition's own places are %1 and %2.
    static const QString sql = [] {
        const QString one =
            QStringLiteral("(SELECT %3 AS zitra_kind, FIYATI, ISK, SSAAT FROM kampanya WHERE ") +
            kCampaignCondition + QStringLiteral(")");
        return one.arg(QStringLiteral("?"), kCustomersCampaign, QStringLiteral("0")) +
               QStringLiteral(" UNION ALL ") +
               one.arg(QStringLiteral("?"), kGeneralCampaign, QStringLiteral("1"));
    }();
    return sql;
}

QTime wholeSecond(const QTime& time) {
    return QTime(time.hour(), time.minute(), time.second());
}

// A campaign row read, when it is still running at `second`: a row ending at this very second is over.
std::optional<CampaignRow> runningCampaign(const QVariant& price, const QVariant& discount,
                                           const QVariant& end, const QTime& second) {
    if (!(end.toTime() > second))
        return std::nullopt;
    return CampaignRow{price.toDouble(), discount.toDouble()};
}

// The card's columns that carry its campaigns when they were read with it (RetailSlipEditor::cardExtras).
const char* const kCampaignColumns[2][4] = {
    {"zitra_campaign_found0", "zitra_campaign_price0", "zitra_campaign_discount0", "zitra_campaign_end0"},
    {"zitra_campaign_found1", "zitra_campaign_price1", "zitra_campaign_discount1", "zitra_campaign_end1"}};

// The card's column telling whether the company keeps any campaign rows (RetailSlipEditor::cardExtras).
const QString kCompanyCampaigns = QStringLiteral("zitra_company_campaigns");

}  // namespace

Campaigns campaignsFor(db::Database& db, const QString& company, const QString& item, double customer,
                       const QDate& date, const QTime& time) {
    const QTime second = wholeSecond(time);
    Campaigns found;
    for (const QVariantMap& row :
         db.rows(campaignStatement(), {company, item, customer, date, second, company, item, date, second})) {
        (row.value(QStringLiteral("zitra_kind")).toInt() == 0 ? found.customer : found.general) =
            runningCampaign(row.value(QStringLiteral("FIYATI")), row.value(QStringLiteral("ISK")),
                            row.value(QStringLiteral("SSAAT")), second);
    }
    return found;
}

std::optional<double> departmentRate(db::Database& db, const QString& company, const QString& department) {
    if (department.trimmed().isEmpty())
        return std::nullopt;
    // The company's own department first; the departments were kept for every company under one code.
    const auto rows =
        db.rows(QStringLiteral("SELECT KDV FROM deprtman WHERE KODU = ? ORDER BY SIRKOD = ? DESC "
                               "LIMIT 1"),
                {department.trimmed(), company});
    if (rows.empty())
        return std::nullopt;
    return format::parseNumber(rows.front().value(QStringLiteral("KDV")).toString()).value_or(0.0);
}

RetailSlipEditor::RetailSlipEditor(db::Database& db, EditorLogin login)
    : RetailSlipEditor(db, retailSlipProfile(), std::move(login)) {}

RetailSlipEditor::RetailSlipEditor(db::Database& db, DocumentProfile profile, EditorLogin login)
    : DocumentEditor(db, std::move(profile), std::move(login)), clock_([] { return QTime::currentTime(); }) {
    headerDefaults(header());
}

void RetailSlipEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    header.set("TIP", QStringLiteral("PESIN"));
    header.set("DOVIZTURU", login_.localCurrency);
    header.set("DOVIZKUR", 1.0);
    header.set("SATICIKODU", 1.0);
    // The second and third tills sell from their own stores.
    const double store = login_.userCode == QLatin1String("2")   ? 3.0
                         : login_.userCode == QLatin1String("3") ? 4.0
                                                                 : 0.0;
    header.set("DEPOKODU", store);
}

void RetailSlipEditor::slipNew(bool) {
    departmentRates_.clear();
    companyCampaigns_.reset();
    storedPayment_.clear();
    shownPayment_.clear();
    DocumentEditor::slipNew(true);
}

bool RetailSlipEditor::openExisting(double documentNumber, double account) {
    companyCampaigns_.reset();
    storedPayment_.clear();
    shownPayment_.clear();
    if (!DocumentEditor::openExisting(documentNumber, account))
        return false;
    if (profile_.type != kRetailSlipType)
        return true;
    QStringList kept = paymentColumns();
    kept << QStringLiteral("GENTUT") << QStringLiteral("SAAT");
    for (const QString& column : kept) storedPayment_.insert(column, header().value(column));
    showPaymentAs(header(), changeColumn() == QLatin1String("FAIZTUT") ? PaymentReading::Touch
                                                                       : PaymentReading::Keyboard);
    for (const QString& column : paymentColumns()) shownPayment_.insert(column, header().value(column));
    return true;
}

void RetailSlipEditor::keepStoredPayment(DocRow& header, const DocRow& before) const {
    if (storedPayment_.isEmpty() || before.num("FISNO") != header.num("FISNO"))
        return;
    const auto cents = [](double value) { return money::roundHalfAwayFromZero(value, 2); };
    if (cents(header.num("GENTUT")) != cents(storedPayment_.value(QStringLiteral("GENTUT")).toDouble()))
        return;
    DocRow shown = before;
    for (const QString& column : paymentColumns()) {
        // The change the window works out itself is no payment typed.
        if (column == changeColumn())
            continue;
        shown.set(column, shownPayment_.value(column));
        const bool same = column == QLatin1String("TIP")
                              ? shown.text(column).trimmed() == before.text(column).trimmed()
                              : cents(shown.num(column)) == cents(before.num(column));
        if (!same)
            return;
    }
    for (const QString& column : paymentColumns()) header.set(column, storedPayment_.value(column));
    if (!hasChanges())
        header.set("SAAT", storedPayment_.value(QStringLiteral("SAAT")));
}

double RetailSlipEditor::defaultCustomer() const {
    return kCashCustomer;
}

void RetailSlipEditor::loadDefaultCustomer() {
    if (header().num("FIRKOD") != 0)
        return;
    const bool changed = hasChanges();
    accountEnter(defaultCustomer());
    // A fresh slip holding only the customer the window put there closes without a question.
    if (!changed)
        forgetChanges();
}

DocumentEditor::AccountEntry RetailSlipEditor::accountEnter(double code) {
    const QVariant tendered = header().value("Alinan");
    AccountEntry entry = DocumentEditor::accountEnter(code);
    header().set("Alinan", tendered);
    if (!entry.found)
        return entry;
    header().set("TIP", code == kCashCustomer ? QStringLiteral("PESIN") : QStringLiteral("VERESIYE"));
    if (code != kCashCustomer)
        header().set("FAIZTUT", ledgerBalanceOf(db_, profile_.ledgerTable, login_.company, code));
    return entry;
}

QStringList RetailSlipEditor::scaleLabelPrefixes() const {
    return kScaleLabelPrefixes;
}

std::optional<Card> RetailSlipEditor::findCard(const DocRow& line) const {
    DocRow scanned = line;
    scanned.set("MALKODU", scaleItemCode(line.text("MALKODU"), scaleLabelPrefixes()));
    return DocumentEditor::findCard(scanned);
}

CardExtras RetailSlipEditor::cardExtras() const {
    // Each kind's first running row joined by its key, the row chosen as campaignsFor() chooses it, for the
    // card the statement finds.
    static const QString joins = [] {
        const QString join = QStringLiteral(
            " LEFT JOIN kampanya k%1 FORCE INDEX (PRIMARY) ON k%1.SIRKOD = ? AND k%1.KODU = (SELECT KODU "
            "FROM kampanya WHERE %2)");
        return join.arg(QStringLiteral("0"),
                        kCampaignCondition.arg(QStringLiteral("s.KODU"), kCustomersCampaign)) +
               join.arg(QStringLiteral("1"),
                        kCampaignCondition.arg(QStringLiteral("s.KODU"), kGeneralCampaign));
    }();
    static const QString columns = [] {
        QString sql;
        for (int kind = 0; kind < 2; ++kind)
            sql += QStringLiteral(
                       ", k%1.KODU IS NOT NULL AS %2, k%1.FIYATI AS %3, k%1.ISK AS %4, k%1.SSAAT AS %5")
                       .arg(QString::number(kind), QString::fromLatin1(kCampaignColumns[kind][0]),
                            QString::fromLatin1(kCampaignColumns[kind][1]),
                            QString::fromLatin1(kCampaignColumns[kind][2]),
                            QString::fromLatin1(kCampaignColumns[kind][3]));
        return sql;
    }();
    // Whether the company keeps campaign rows at all, asked with the slip's first card: choosing the running
    // rows costs a scan about a quarter of its statement's time on the server, and a company without
    // campaigns is spared it for the rest of the slip (the next slip asks again).
    static const QString companyColumn =
        QStringLiteral(", EXISTS (SELECT 1 FROM kampanya WHERE SIRKOD = s.SIRKOD) AS ") + kCompanyCampaigns;
    if (!profile_.campaigns || companyCampaigns_ == false)
        return {};
    campaignSecond_ = wholeSecond(clock_());
    const QDate date = header().value("FISTAR").toDate();
    const QString& company = login_.company;
    return {companyCampaigns_ ? columns : columns + companyColumn,
            joins,
            {company, company, header().num("FIRKOD"), date, campaignSecond_, company, company, date,
             campaignSecond_}};
}

void RetailSlipEditor::recompute(DocRow& line) const {
    line.set("TUTAR", double((long double)(line.num("MIKTAR")) * line.num("FIYATI")));
    lineCalc(line, generalPercentOf(header().value("ISKORN")), header().num("DOVIZKUR"),
             profile_.lineCalcRules);
    lineProfit(line, profitRule());
}

void RetailSlipEditor::applyCampaign(DocRow& line, const Card& card) {
    // The prices hold the department's tax: the line carries its rate as its special tax.
    // A slip's items come from a few departments: each is read once a slip.
    const QString department = card.value(QStringLiteral("Departmankodu")).toString();
    if (!departmentRates_.contains(department))
        departmentRates_.insert(department, departmentRate(db_, login_.company, department));
    if (const std::optional<double> rate = departmentRates_.value(department))
        line.set("OTV", *rate);
    for (const char* column : {"ISK3", "ISK4", "ISK5"}) line.set(column, 0.0);
    Campaigns campaigns;
    if (card.contains(QString::fromLatin1(kCampaignColumns[0][0]))) {
        if (card.contains(kCompanyCampaigns))
            companyCampaigns_ = card.value(kCompanyCampaigns).toBool();
        // Read with the card, at the second the card was asked for.
        const auto value = [&card](const char* column) { return card.value(QString::fromLatin1(column)); };
        for (int kind = 0; kind < 2; ++kind) {
            const auto* columns = kCampaignColumns[kind];
            if (value(columns[0]).toBool())
                (kind == 0 ? campaigns.customer : campaigns.general) =
                    runningCampaign(value(columns[1]), value(columns[2]), value(columns[3]), campaignSecond_);
        }
    } else if (companyCampaigns_ != false) {
        campaigns = campaignsFor(db_, login_.company, line.text("MALKODU"), header().num("FIRKOD"),
                                 header().value("FISTAR").toDate(), clock_());
    }
    // The general campaign, applied after the customer's, has the last word.
    for (const auto& campaign : {campaigns.customer, campaigns.general}) {
        if (!campaign || line.num("MIKTAR") == 0)
            continue;
        if (campaign->price != 0)
            line.set("FIYATI", campaign->price);
        line.set("ISK3", campaign->discount);
    }
    recompute(line);
}

DocumentEditor::LineResult RetailSlipEditor::lineLookupCode(int row) {
    const std::optional<double> weight =
        scaleLabelQuantity(lines()[std::size_t(row)].text("MALKODU"), scaleLabelPrefixes());
    const LineResult result = DocumentEditor::lineLookupCode(row);
    if (result != LineResult::Updated)
        return result;
    DocRow& line = lines()[std::size_t(row)];
    if (weight && *weight > 0)
        line.set("MIKTAR", *weight);
    // A new item ends the header percent: the lines carry the shares they were given.
    header().set("ISKORN", 0.0);
    recompute(line);
    mirrorLineSync(row);
    return result;
}

DocumentEditor::LineResult RetailSlipEditor::lineLookupCell(int row, const QString& column) {
    DocRow& line = lines()[std::size_t(row)];
    for (const char* amount : {"MIKTAR", "FIYATI", "TUTAR"})
        if (column.compare(QLatin1String(amount), Qt::CaseInsensitive) == 0 && line.num(amount) < 0)
            line.set(amount, 0.0);
    return DocumentEditor::lineLookupCell(row, column);
}

double RetailSlipEditor::cashierCode() const {
    bool numeric = false;
    const double code = login_.userCode.trimmed().toDouble(&numeric);
    return numeric ? code : 0.0;
}

double RetailSlipEditor::change(double grandTotal) const {
    return changeOf(header().num("Alinan"), grandTotal);
}

std::optional<DocumentEditor::Refusal> RetailSlipEditor::saveRefusal(const std::vector<DocRow>&) const {
    const QString payment = header().text("TIP").trimmed();
    if (payment == QLatin1String("PESIN") && header().num("Alinan") == 0)
        return Refusal{QStringLiteral("LÜTFEN ALINAN PARAYI  GİRİNİZ"), QStringLiteral("Alinan")};
    if (payment.isEmpty() || payment == QLatin1String("0"))
        return Refusal{QStringLiteral("Ödeme Türünü Belirtiniz..!"), QStringLiteral("TIP")};
    return std::nullopt;
}

void RetailSlipEditor::saveHeader(DocRow& header, const DocRow& before, int) const {
    header.set("Alinan", before.num("Alinan"));
    header.set("Kalan", change(header.num("GENTUT")));
    if (header.num("VASIMI") == 0)
        header.set("VASIMI", 3.0);
    // The sale's time is that of its first save.
    if (!before.isEmpty("MUHKODU"))
        header.set("MUHKODU", before.value("MUHKODU"));
    header.set("SAAT", clock_());
    header.set("Kasiyer", cashierCode());
    keepStoredPayment(header, before);
}

QString RetailSlipEditor::printTemplateName(bool text) const {
    if (invoiceMode_)
        return text ? QString() : QStringLiteral("SatisFaturasi.prt");
    return DocumentEditor::printTemplateName(text);
}

void RetailSlipEditor::printBalances(DocRow& header, double grandTotal) const {
    header.set("Kalan", change(grandTotal));
    // A customer on account prints his new balance: the one he had when entered (in FAIZTUT, unless the
    // till keeps its change there), with this slip.
    if (header.num("FIRKOD") != kCashCustomer && changeColumn() != QLatin1String("FAIZTUT"))
        header.set("GENISKTUT", grandTotal + header.num("FAIZTUT"));
    header.set("SAAT", clock_());
    header.set("Kasiyer", cashierCode());
}

}  // namespace zitra::documents
