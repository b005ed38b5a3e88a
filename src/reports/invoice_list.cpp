#include "reports/invoice_list.h"

#include <algorithm>
#include <charconv>

#include "accounts/account_ranges.h"
#include "format/masks.h"
#include "reports/range_names.h"
#include "reports/tax_summary.h"
#include "session/form_context.h"

namespace zitra::reports {

namespace {

using format::kAmountMask;

const QString kHighestCode = QStringLiteral("999999999");

struct InvoiceRange {
    report_form::Range InvoiceListRequest::*range;
    const accounts::RangeSpec* spec;
};

// The order the statement narrows in; the summary names them in the panel's order.
std::vector<InvoiceRange> statementRanges() {
    return {{&InvoiceListRequest::account, &accounts::accountRange()},
            {&InvoiceListRequest::accountType, &accounts::accountTypeRange()},
            {&InvoiceListRequest::group, &accounts::groupRange(0)},
            {&InvoiceListRequest::group1, &accounts::groupRange(1)},
            {&InvoiceListRequest::group2, &accounts::groupRange(2)},
            {&InvoiceListRequest::group3, &accounts::groupRange(3)},
            {&InvoiceListRequest::representative, &accounts::representativeRange()}};
}

std::vector<InvoiceRange> panelRanges() {
    std::vector<InvoiceRange> ranges = statementRanges();
    std::rotate(ranges.begin(), ranges.begin() + 1, ranges.end() - 1);
    return ranges;
}

const QStringList& invoiceFields() {
    static const QStringList fields{QStringLiteral("SIRKOD"),
                                    QStringLiteral("FISTUR"),
                                    QStringLiteral("FISTAR"),
                                    QStringLiteral("FATNO"),
                                    QStringLiteral("FIRKOD"),
                                    QStringLiteral("FIRMAADI"),
                                    QStringLiteral("FISTUT"),
                                    QStringLiteral("ISKTUT"),
                                    QStringLiteral("NETFISTUT"),
                                    QStringLiteral("OTVTOPLAMI"),
                                    QStringLiteral("KDVTUT"),
                                    QStringLiteral("GENTUT"),
                                    QStringLiteral("VADETAR"),
                                    QStringLiteral("ACIKLAMA"),
                                    QStringLiteral("USER"),
                                    QStringLiteral("KULADI"),
                                    QStringLiteral("HESAPTURU"),
                                    QStringLiteral("FIRMAGRUPKODU"),
                                    QStringLiteral("FIRMAALTGRUPKODU"),
                                    QStringLiteral("FIRMAALTGRUPKODU1"),
                                    QStringLiteral("FIRMAALTGRUPKODU2"),
                                    QStringLiteral("SATICIKODU")};
    return fields;
}

// The list's number columns (the codes are stored as numbers too) and the slots' figures: the driver turns
// each stored double into text and parses it again, the most of a year's listing, so they come as one text
// a document, parsed here in one pass. An empty piece is a column without value. A slot of rate 0 comes
// as an empty piece (a rate of 0 never shows in the summaries, whatever its tax): most slots of a document
// are, and the server writes a figure out as slowly as the driver does.
bool isNumberField(const QString& field) {
    static const QStringList texts{QStringLiteral("SIRKOD"),   QStringLiteral("FISTAR"),
                                   QStringLiteral("FIRMAADI"), QStringLiteral("VADETAR"),
                                   QStringLiteral("ACIKLAMA"), QStringLiteral("USER"),
                                   QStringLiteral("KULADI")};
    return !texts.contains(field);
}

struct InvoiceColumns {
    QString select;
    std::vector<std::pair<int, int>> texts;  // field, column of the result
    std::vector<int> numbers;                // fields, in their order in the numbers' text
    int numbersColumn = 0;
    std::vector<int> sortedFields;  // the fields' places, in the order of their names
    QVariantMap prototype;          // every field, without values
};

const InvoiceColumns& invoiceColumns() {
    static const InvoiceColumns columns = [] {
        InvoiceColumns c;
        QStringList named;
        QStringList numbers;
        const QStringList& fields = invoiceFields();
        for (int i = 0; i < fields.size(); ++i) {
            const QString& field = fields[i];
            c.prototype.insert(field, QVariant());
            if (isNumberField(field)) {
                c.numbers.push_back(i);
                numbers << QStringLiteral("IFNULL(f.`%1`, '')").arg(field);
                continue;
            }
            c.texts.emplace_back(i, int(named.size()));
            named << (field == QLatin1String("KULADI")
                          ? QStringLiteral("(SELECT u.ADI FROM `user` u WHERE u.SIRKOD = f.SIRKOD AND "
                                           "u.KODU = f.USER LIMIT 1)")
                          : QStringLiteral("f.`%1`").arg(field));
        }
        for (const std::vector<TaxSlot>* taxes : {&vatSlots(), &specialTaxSlots()})
            for (const TaxSlot& slot : *taxes)
                numbers << QStringLiteral(
                               "IF(COALESCE(f.`%1`, 0) = 0, '', CONCAT_WS(' ', f.`%1`, "
                               "COALESCE(f.`%2`, 0), COALESCE(f.`%3`, 0)))")
                               .arg(QString::fromLatin1(slot.rate), QString::fromLatin1(slot.tax),
                                    QString::fromLatin1(slot.base));
        c.numbersColumn = int(named.size());
        named << QStringLiteral("CONCAT_WS(',', %1)").arg(numbers.join(QStringLiteral(", ")));
        c.select = named.join(QStringLiteral(", "));
        for (auto at = c.prototype.cbegin(); at != c.prototype.cend(); ++at)
            c.sortedFields.push_back(int(fields.indexOf(at.key())));
        return c;
    }();
    return columns;
}

// The numbers of one document's text, as stored: each piece read exactly, an empty one without value;
// then the slots, each three figures or an empty piece for one of rate 0 (its figures 0).
class NumberText {
  public:
    NumberText(std::size_t numbers, std::size_t slotCount)
        : numbers_(numbers), figures_(numbers + 3 * slotCount), nulls_(numbers) {}
    void read(const QString& text) {
        const QByteArray bytes = text.toLatin1();
        at_ = bytes.constData();
        end_ = at_ + bytes.size();
        for (std::size_t i = 0; i < numbers_; ++i) {
            nulls_[i] = at_ == end_ || *at_ == ',';
            if (nulls_[i])
                figures_[i] = 0;
            else
                readFigure(figures_[i], ',', text);
            if (at_ != end_)
                ++at_;  // past the comma
        }
        for (std::size_t i = numbers_; i < figures_.size(); i += 3) {
            if (at_ == end_ || *at_ == ',') {
                figures_[i] = figures_[i + 1] = figures_[i + 2] = 0;
            } else {
                for (std::size_t figure = i; figure < i + 3; ++figure) {
                    readFigure(figures_[figure], figure < i + 2 ? ' ' : ',', text);
                    if (figure < i + 2 && at_ != end_)
                        ++at_;  // past the space
                }
            }
            if (at_ != end_)
                ++at_;
        }
    }
    // The list's numbers, then the slots' figures.
    const double* figures() const { return figures_.data(); }
    bool isNull(std::size_t i) const { return nulls_[i]; }

  private:
    void readFigure(double& figure, char next, const QString& text) {
        const std::from_chars_result piece = std::from_chars(at_, end_, figure);
        if (piece.ec != std::errc() || (piece.ptr != end_ && *piece.ptr != next))
            throw db::DbError(QStringLiteral("a document's figures did not read: ") + text);
        at_ = piece.ptr;
    }

    std::size_t numbers_;
    std::vector<double> figures_;
    std::vector<bool> nulls_;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
};

}  // namespace

const std::vector<InvoiceKind>& invoiceKinds() {
    static const std::vector<InvoiceKind> kinds{{"Satis Faturalari", 20, "SATIŞ FATURALARI"},
                                                {"Alis Faturalari   ", 10, "ALIŞ FATURALARI"},
                                                {"Satis iade Faturalari", 21, "SATIŞ İADE FATURALARI"},
                                                {"Alis iade Fatulari", 11, "ALIŞ İADE  FATURALARI"},
                                                {"Perakende Satis", 100, "PERAKENDE SATIŞ FATURALARI"},
                                                {"Kesilen Hizmet Faturası", 120, "KESİLEN HİZMET FATURALARI"},
                                                {"Alinan Hizmet Faturası", 110, "ALINAN HİZMET FATURALARI"},
                                                {"Alış Fişleri", 224, "ALIŞ FİŞlERİ"},
                                                {"Satış Fişleri", 225, "SATIŞ FİŞlERİ"}};
    return kinds;
}

InvoiceList invoiceList(db::Database& db, const InvoiceListRequest& request,
                        const report_form::Advance& advance) {
    // The header's columns the list shows and prints and its tax summaries read, not the whole header: a
    // year's invoices are many, and their other hundred columns cost more to carry than the rest of the work.
    // The slots' figures go straight into the summaries and the rows hold only the list's fields.
    const QStringList& fields = invoiceFields();
    const InvoiceColumns& read = invoiceColumns();
    // The server sorts the documents with the columns read, not by the rows' places alone: too wide for its
    // default (the description and the account's name at their longest), a sort by places reads every
    // document again afterwards, one by one, two fifths of a year's listing.
    QString sql =
        QStringLiteral("SET STATEMENT max_length_for_sort_data = 8192 FOR SELECT ") + read.select +
        QStringLiteral(" FROM stkfis f WHERE f.SIRKOD = ? AND f.FISTUR = ? AND f.FISTAR BETWEEN ? AND ?");
    QVariantList params{request.company, request.type, request.from, request.to};
    for (const InvoiceRange& range : statementRanges()) {
        const report_form::Range& typed = request.*range.range;
        if (typed.from.trimmed().isEmpty())
            continue;
        // A from code alone lists that code and above.
        const QString to = typed.to.trimmed().isEmpty() ? kHighestCode : typed.to;
        sql += QStringLiteral(" AND f.`%1` BETWEEN ? AND ?").arg(QString::fromLatin1(range.spec->column));
        params << wholeBound(typed.from) << wholeBound(to);
    }
    // Documents of one day and number come by their own numbers, the same in every listing: the summaries
    // add up slot by slot in list order.
    sql += QStringLiteral(" ORDER BY f.SIRKOD, f.FISTAR, f.FATNO, f.FISNO");

    const std::size_t listNumbers = read.numbers.size();
    TaxSummaryBuilder vat;
    TaxSummaryBuilder special;
    std::vector<SlotFigures> vatSlotFigures(vatSlots().size());
    std::vector<SlotFigures> specialSlotFigures(specialTaxSlots().size());
    NumberText numbers(listNumbers, vatSlots().size() + specialTaxSlots().size());
    // A slot's figure is most often the one the document before held there (a rate, an empty slot): it is
    // taken to ten-thousandths only when it changes.
    std::vector<double> lastFigures(3 * (vatSlots().size() + specialTaxSlots().size()), 0.0);
    std::vector<money::Money> lastFixed(lastFigures.size());
    const auto fill = [&](const double* figures, std::size_t first, std::vector<SlotFigures>& slotFigures) {
        const auto fixed = [&](std::size_t at) {
            if (figures[at] != lastFigures[first + at]) {
                lastFigures[first + at] = figures[at];
                lastFixed[first + at] = money::Money::fromDouble(figures[at]);
            }
            return lastFixed[first + at];
        };
        for (std::size_t i = 0; i < slotFigures.size(); ++i)
            slotFigures[i] = {fixed(3 * i), fixed(3 * i + 1), fixed(3 * i + 2)};
    };
    const QVariant noNumber(QMetaType::fromType<double>());
    std::vector<QVariant> values(std::size_t(fields.size()));
    InvoiceList list;
    db::Query query = db.exec(sql, params);
    const qsizetype count = query.size();
    if (count > 0)
        list.rows.reserve(std::size_t(count));
    qsizetype position = 0;
    while (query.next()) {
        if (advance && count > 0)
            advance(position++, count);
        numbers.read(query.value(read.numbersColumn).toString());
        for (const auto& [field, column] : read.texts) values[std::size_t(field)] = query.value(column);
        for (std::size_t i = 0; i < listNumbers; ++i)
            values[std::size_t(read.numbers[i])] =
                numbers.isNull(i) ? noNumber : QVariant(numbers.figures()[i]);
        // Each row's map is a copy of one that holds every field, its values then set in the fields'
        // sorted order: no key is looked for nor compared.
        QVariantMap row = read.prototype;
        auto at = row.begin();
        for (const int field : read.sortedFields) (at++).value() = std::move(values[std::size_t(field)]);
        list.rows.push_back(std::move(row));
        const double* figures = numbers.figures() + listNumbers;
        fill(figures, 0, vatSlotFigures);
        vat.add(vatSlotFigures);
        fill(figures + 3 * vatSlotFigures.size(), 3 * vatSlotFigures.size(), specialSlotFigures);
        special.add(specialSlotFigures);
    }
    list.vat = vat.rows(QStringLiteral("KDV MATRAHI"), QStringLiteral("ACIKLAMA"), QStringLiteral("KDV"),
                        QStringLiteral("KDVMAT"), QStringLiteral("KDVTUT"));
    list.specialTax =
        special.rows(QStringLiteral("OTV MATRAHI"), QStringLiteral("ACIKLAMA"), QStringLiteral("OTV"),
                     QStringLiteral("OTVMATRAHI"), QStringLiteral("OTVTUTARI"));
    return list;
}

report_form::ReportDeclaration invoiceListDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kInvoiceListClass);
    d.gauge = report_form::ReportDeclaration::Gauge::WithProgressLabel;
    d.caption = QStringLiteral("Fatura  Listesi / KDV Raporu");
    d.filters.push_back(report_form::DateRangeFilter{QStringLiteral("Tarih Aralığı")});
    for (report_form::CodeRangeFilter filter : documentAccountFilters()) {
        // Empty boxes stay empty: a pair without a from code does not narrow the list.
        filter.emptyFrom.clear();
        filter.emptyTo.clear();
        d.filters.push_back(filter);
    }
    report_form::OptionFilter kind{QStringLiteral("kind"), QStringLiteral("Rapor Kriteri"), {}};
    for (const InvoiceKind& k : invoiceKinds()) kind.options << QString::fromUtf8(k.option);
    kind.listsWhenChosen = true;
    kind.inEnterOrder = false;
    d.filters.push_back(kind);
    d.arrowsWalkRanges = true;

    d.datasetName = QStringLiteral("fatura");
    d.fields = invoiceFields();
    d.columns = {{QStringLiteral("FISTAR"), QStringLiteral("Tarih")},
                 {QStringLiteral("FATNO"), QStringLiteral("Fatura No")},
                 {QStringLiteral("FIRKOD"), QStringLiteral("Kodu")},
                 {QStringLiteral("FIRMAADI"), QStringLiteral("Cari Hesap Ünvanı")},
                 {QStringLiteral("FISTUT"), QStringLiteral("Tutar"), kAmountMask},
                 {QStringLiteral("ISKTUT"), QStringLiteral("İsk.Tutarı"), kAmountMask},
                 {QStringLiteral("NETFISTUT"), QStringLiteral("Net Tutar"), kAmountMask},
                 {QStringLiteral("OTVTOPLAMI"), QStringLiteral("ÖTV Tutarı"), kAmountMask},
                 {QStringLiteral("KDVTUT"), QStringLiteral("KDV Tutarı"), kAmountMask},
                 {QStringLiteral("GENTUT"), QStringLiteral("Toplam"), kAmountMask},
                 {QStringLiteral("VADETAR"), QStringLiteral("Vade Tarihi")},
                 {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                 {QStringLiteral("KULADI"), QStringLiteral("Kullanıcı")}};
    using report_form::FooterCell;
    for (const char* field : {"FISTUT", "ISKTUT", "NETFISTUT", "OTVTOPLAMI", "KDVTUT", "GENTUT"})
        d.footer.push_back({QString::fromLatin1(field), FooterCell::Kind::Sum, kAmountMask});
    d.summaryFields = accountSummaryFields() << QStringLiteral("BASLANGICTARIHI")
                                             << QStringLiteral("BITISTARIHI") << QStringLiteral("RAPORTURU");
    d.totalsCaption = QStringLiteral("KDV Raporu");
    d.totalsName = QStringLiteral("kdv");
    d.totalsFields = {QStringLiteral("ACIKLAMA"), QStringLiteral("KDV"), QStringLiteral("KDVMAT"),
                      QStringLiteral("KDVTUT")};
    d.totalsColumns = {{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                       {QStringLiteral("KDV"), QStringLiteral("KDV"), QStringLiteral("###,##0")},
                       {QStringLiteral("KDVMAT"), QStringLiteral("KDV Matrahı"), kAmountMask},
                       {QStringLiteral("KDVTUT"), QStringLiteral("KDV Tutarı"), kAmountMask}};
    d.secondTotalsCaption = QStringLiteral("ÖTV  Raporu");
    d.secondTotalsName = QStringLiteral("OTV");
    d.secondTotalsFields = {QStringLiteral("ACIKLAMA"), QStringLiteral("OTV"), QStringLiteral("OTVMATRAHI"),
                            QStringLiteral("OTVTUTARI")};
    d.secondTotalsColumns = {{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                             {QStringLiteral("OTV"), QStringLiteral("ÖTV"), QStringLiteral("###,##0")},
                             {QStringLiteral("OTVMATRAHI"), QStringLiteral("ÖTV Matrahı"), kAmountMask},
                             {QStringLiteral("OTVTUTARI"), QStringLiteral("ÖTV Tutarı"), kAmountMask}};
    d.templateFile = QStringLiteral("WRAPOR\\faturalistesi.prt");
    d.offersExport = false;
    d.emptyListMessage = QStringLiteral("İstenilen Kayıtlar Bulunamadı !");
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        InvoiceListRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        const InvoiceKind& kind = invoiceKinds()[std::size_t(
            std::clamp(values.option(QStringLiteral("kind")), 0, int(invoiceKinds().size()) - 1))];
        request.type = kind.type;
        for (const InvoiceRange& range : statementRanges())
            request.*range.range = values.range(QString::fromLatin1(range.spec->key));
        report_form::ListResult result;
        InvoiceList listed = invoiceList(list.db, request, list.advancer());
        result.rows = std::move(listed.rows);
        result.totals = std::move(listed.vat);
        result.secondTotals = std::move(listed.specialTax);
        result.summary = {{QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("BASLANGICTARIHI"), values.from},
                          {QStringLiteral("BITISTARIHI"), values.to},
                          {QStringLiteral("RAPORTURU"), QString::fromUtf8(kind.title)}};
        // The label names the from code alone, "TÜMÜ" when it is on no card.
        std::vector<accounts::RangeSpec> named;
        for (const InvoiceRange& range : panelRanges()) named.push_back(*range.spec);
        nameCodes(result.summary, named, list, NameRule{true, QStringLiteral("TÜMÜ")});
        return result;
    };
    return d;
}

}  // namespace zitra::reports
