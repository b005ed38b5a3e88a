/*
 * Describes two report windows as plain data and supplies the factories that open them. A
 * declaration carries the filters, the columns, the footer sums, the print templates and a list
 * callback; declaring queries nothing, the callback does so when a list is asked for. It turns the
 * filter values into arguments for the report queries and returns their rows with summary values
 * for the heading. The second window adds payment buttons, which read the grid's current row and
 * open another editor with a prefilled slip.
 */
#include "labour/labour_report_forms.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTableView>

#include "format/date_text.h"
#include "format/masks.h"
#include "labour/labour_reports.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/open_requests.h"
#include "shell/pick_list_classes.h"
#include "ui/guarded.h"

namespace zitra::labour {

namespace {

using format::kAmountMask;

report_form::ReportDeclaration foremanTotalsDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kForemanTotalsClass);
    d.caption = QStringLiteral("Çavuş Yevmiye Toplamları");
    report_form::DateRangeFilter dates;
    dates.caption = QStringLiteral("Tarih  Aralığı");
    // The proposed period starts on 1 January of today's year: on 17 March 2026 it proposes 1
    // January 2026.
    dates.from = [](const QDate& today) { return QDate(today.year(), 1, 1); };
    d.filters = {dates};
    // These are the column names and aliases of the statement in foremanTotals; a name changed on
    // one side has to change on the other.
    d.fields = {"FIRKOD", "FIRMAADI", "MALADI", "MIKTAR", "TUTAR"};
    d.columns = {{"FIRKOD", QStringLiteral("Kodu"), {}},
                 {"FIRMAADI", QStringLiteral("Ünvanı"), {}},
                 {"MALADI", QStringLiteral("Açıklama"), {}},
                 {"MIKTAR", QStringLiteral("Yevmiye"), {}},
                 {"TUTAR", QStringLiteral("Tutar"), kAmountMask}};
    d.footer = {{QStringLiteral("MIKTAR"), browse::SummaryCell::Kind::Sum, kAmountMask},
                {QStringLiteral("TUTAR"), browse::SummaryCell::Kind::Sum, kAmountMask}};
    d.summaryFields = {"BASLANGICTARIHI", "BITISTARIHI"};
    // The company comes from the session and not from a filter, so the user cannot list another
    // company's lines by changing the filters.
    d.list = [](const report_form::ListRequest& request) {
        report_form::ListResult result;
        result.rows = foremanTotals(request.db, request.ctx.sirketBilgileri().SIRKOD, request.filters.from,
                                    request.filters.to);
        result.summary = {{"BASLANGICTARIHI", request.filters.from}, {"BITISTARIHI", request.filters.to}};
        return result;
    };
    d.templateFile = QStringLiteral("WRAPOR\\yevmiyetoplami.prt");
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    return d;
}

// The name of the code's row in a table of the company, when both bounds of the range name one code;
// "Tümü" otherwise.
QString rangeLabel(const report_form::ListRequest& request, const report_form::Range& range,
                   const char* table, const char* codeColumn, const char* nameColumn) {
    // A code is looked up only when the range pins down a single one; an open or wider range names
    // no one row and needs no query.
    const auto code = range.singleNumber();
    if (!code)
        return QStringLiteral("Tümü");
    // Table and column names cannot be bound as parameters, so they are put into the text and must
    // stay literals of the callers; company and code are bound. For the project this gives SELECT
    // ADI FROM ticarigrup WHERE SIRKOD = ? AND KODU = ?.
    return request.db
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE SIRKOD = ? AND %3 = ?")
                    .arg(QString::fromLatin1(nameColumn), QString::fromLatin1(table),
                         QString::fromLatin1(codeColumn)),
                {request.ctx.sirketBilgileri().SIRKOD, double(*code)})
        .toString();
}

// Three name lists have to agree here: the columns, labourReportFields and the keys labourReport
// puts into its rows. The filter keys form a second contract, since the list callback asks for the
// ranges by the same strings.
report_form::ReportDeclaration labourReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kLabourReportClass);
    d.opening = session::Opening::Maximised;
    d.caption = QStringLiteral("Puantaj Rapuru");
    report_form::DateRangeFilter dates;
    dates.caption = QStringLiteral("Tarih");
    dates.from = [](const QDate& today) { return QDate(today.year(), today.month(), 1); };
    // "Ay" takes the whole month of the first date; "Tarih Aralığı" the two dates as they stand.
    report_form::OptionFilter period{QStringLiteral("period"),
                                     QStringLiteral("Tarih"),
                                     {QStringLiteral("Ay"), QStringLiteral("Tarih Aralığı")}};
    // Builds one numeric code range with its pick list. Only the caption goes through fromUtf8,
    // because it may hold Turkish letters; the other strings are plain ASCII.
    const auto range = [](const char* key, const char* caption, const char* picker, const char* field) {
        report_form::CodeRangeFilter filter;
        filter.key = QString::fromLatin1(key);
        filter.caption = QString::fromUtf8(caption);
        filter.numeric = true;
        filter.picker = QString::fromLatin1(picker);
        filter.pickField = QString::fromLatin1(field);
        // The same number as kHighestCode in labour_reports.cpp, so an upper bound left empty
        // means the same to the form and to the query.
        filter.emptyTo = QStringLiteral("999999999");
        return filter;
    };
    d.filters = {dates,
                 period,
                 range("project", "Proje Adı", shell::kTradeGroupListClass, "KODU"),
                 range("group", "Cari Hesap Grup", shell::kAccountGroupListClass, "GRUP"),
                 range("group1", "Cari Hesap Grup (1)", shell::kAccountGroupListClass, "GRUP"),
                 range("group2", "Cari Hesap Grup (2)", shell::kAccountGroupListClass, "GRUP"),
                 range("group3", "Cari Hesap Grup (3)", shell::kAccountGroupListClass, "GRUP")};
    d.fields = labourReportFields();
    d.columns = {{"FIRKOD", QStringLiteral("Kodu"), {}}, {"FIRMAADI", QStringLiteral("Personel Adı"), {}}};
    const QString count = QStringLiteral("###,##0.##");
    // The declaration is built before a period is chosen, so it has all 31 days whatever the
    // month. Two columns a day make 62, and with code, name and the ten totals below the grid has
    // 74.
    for (int day = 1; day <= 31; ++day) {
        d.columns.append({QStringLiteral("Y%1").arg(day), QStringLiteral("Y%1").arg(day), count});
        d.columns.append({QStringLiteral("M%1").arg(day), QStringLiteral("M%1").arg(day), count});
        d.footer.append({QStringLiteral("Y%1").arg(day), browse::SummaryCell::Kind::Sum, count});
        d.footer.append({QStringLiteral("M%1").arg(day), browse::SummaryCell::Kind::Sum, count});
    }
    // Average wages are quotients and get a third decimal: 1000 for 3 days can show as 333.333.
    const QString rate = QStringLiteral("###,##0.###");
    // The keys of a QVariantMap are case-sensitive, so "nakit", "havale" and "kalan" must stay in
    // lower case as labourReport writes them; pay() reads "kalan" too.
    d.columns.append({{"YEVMIYETOPLAM", QStringLiteral("Yevmiye Toplamı"), count},
                      {"MESAITOPLAM", QStringLiteral("Mesai Toplamı"), count},
                      {"YEVMIYEFIYAT", QStringLiteral("Yevmiye"), rate},
                      {"MESAIFIYAT", QStringLiteral("Mesai"), rate},
                      {"TUTARYEVMIYE", QStringLiteral("Yevmiye Tutarı"), count},
                      {"TUTARMESAI", QStringLiteral("Mesai Tutarı"), count},
                      {"TOPLAM", QStringLiteral("Toplam   Hak Ediş"), count},
                      {"nakit", QStringLiteral("Nakit Ödenen"), count},
                      {"havale", QStringLiteral("Gönderilen Havale"), count},
                      {"kalan", QStringLiteral("Kalan Bakiye"), count}});
    d.footer.append({{QStringLiteral("YEVMIYETOPLAM"), browse::SummaryCell::Kind::Sum, count},
                     {QStringLiteral("MESAITOPLAM"), browse::SummaryCell::Kind::Sum, count}});
    d.summaryFields = {"SIRKET",    "HESAPTURU", "CARIGRUP", "CARIGRUP1",
                       "CARIGRUP2", "CARIGRUP3", "AY",       "PROJEADI"};
    d.list = [](const report_form::ListRequest& request) {
        const report_form::FilterValues& values = request.filters;
        LabourFilter filter;
        filter.company = request.ctx.sirketBilgileri().SIRKOD;
        QString month;
        // The value is the position in the period's option list, counted from 0: 1 is "Tarih
        // Aralığı". Reordering the options would swap the two branches.
        if (values.option(QStringLiteral("period")) == 1) {
            filter.from = values.from;
            filter.to = values.to;
            month = format::formatDate(values.from) + u'/' + format::formatDate(values.to);
        } else {
            // The second date is ignored here. From 17 February 2026 the period runs from 1
            // February to 1 March less one day, which is 28 February, so month length and leap
            // years need no table.
            filter.from = QDate(values.from.year(), values.from.month(), 1);
            filter.to = filter.from.addMonths(1).addDays(-1);
            month = monthName(values.from.month());
        }
        // The bounds are passed on as typed text; labourReport trims and parses them and decides
        // what an empty one means.
        const auto bounds = [&values](const char* key) {
            const report_form::Range range = values.range(QString::fromLatin1(key));
            return CodeBounds{range.from, range.to};
        };
        filter.project = bounds("project");
        // The order is that of LabourFilter::groups, which labourReport pairs by position with its
        // own column list. The labels further down use the same index, so all these lists must be
        // reordered together.
        const char* groups[] = {"group", "group1", "group2", "group3"};
        for (int i = 0; i < 4; ++i) filter.groups[i] = bounds(groups[i]);
        report_form::ListResult result;
        result.rows = labourReport(request.db, filter);
        result.summary = {
            {"AY", month},
            {"PROJEADI", rangeLabel(request, values.range("project"), "ticarigrup", "KODU", "ADI")}};
        const char* labels[] = {"CARIGRUP", "CARIGRUP1", "CARIGRUP2", "CARIGRUP3"};
        for (int i = 0; i < 4; ++i)
            result.summary.insert(QString::fromLatin1(labels[i]),
                                  rangeLabel(request, values.range(QString::fromLatin1(groups[i])), "fgrup",
                                             "GRUP", "GRUPADI"));
        return result;
    };
    d.templateFile = QStringLiteral("WRAPOR\\yevmiyeraporu.prt");
    // The detail print reuses the main template, so templateFile has to be assigned before this
    // line.
    d.otherPrints = {{QStringLiteral("Detay Yazdır"), QStringLiteral("detailPrint"), d.templateFile},
                     {QStringLiteral("Genel Yazdır"), QStringLiteral("generalPrint"),
                      QStringLiteral("WRAPOR\\yevmiyeraporugenel.prt")}};
    d.exportName = QStringLiteral("Puantaj Rapuru");
    return d;
}

// The labour report with its three payments of the current worker's balance.
class LabourReportForm : public report_form::ReportForm {
  public:
    // The base class is built first from the finished declaration; the payment row is then added
    // below whatever layout it has set up.
    explicit LabourReportForm(session::FormContext& ctx)
        : ReportForm(ctx, labourReportDeclaration()), ctx_(ctx) {
        auto* payments = new QWidget(this);
        auto* row = new QHBoxLayout(payments);
        row->setContentsMargins(0, 0, 0, 0);
        struct Payment {
            const char* caption;
            const char* name;
            const char* editor;
            double type;
        };
        // One entry gives the button's text, its object name, the class of the editor it opens and
        // the number that pay() writes into FISTUR of the new slip.
        const Payment kinds[] = {{"Nakit Ödeme", "NakitOdeme", "TodemeGirisi", 23},
                                 {"Cari Hesap Virman ", "CariVirman", "Tcarivirmangirisi", 30},
                                 {"Banka Hesaba  Havale", "BankaHavale", "Tgonderilenhavale", 53}};
        for (const Payment& kind : kinds) {
            auto* button = new QPushButton(QString::fromUtf8(kind.caption), payments);
            button->setObjectName(QString::fromLatin1(kind.name));
            // A payment whose window this program does not have is not offered.
            button->setEnabled(ctx.forms().isRegistered(QString::fromLatin1(kind.editor)));
            // Editor and type are captured by value: the table is local to the constructor and
            // gone by the time a button is clicked.
            ui::connect(
                button, &QPushButton::clicked, this,
                [this, editor = QString::fromLatin1(kind.editor), type = kind.type] { pay(editor, type); });
            row->addWidget(button);
        }
        row->addStretch();
        // If the base's layout is not a box layout, the cast gives null and the row is not placed
        // in a layout, though it remains a child of the form.
        if (auto* box = qobject_cast<QBoxLayout*>(layout()))
            box->addWidget(payments);
    }

  private:
    // A new slip of the type whose first line is the current worker with what is left to pay.
    void pay(const QString& editor, double type) {
        // With no current row the hand-off keeps its other defaults and the editor opens all the
        // same, without a worker filled in.
        session::PaymentHandOff handed;
        handed.slip.FISTUR = type;
        handed.DOVIZTURU = QStringLiteral("TL");
        const QModelIndex current = grid()->currentIndex();
        // The grid's row number is used directly as an index into rows(), so both must be in the
        // same order; the size check keeps the index inside the vector.
        if (current.isValid() && current.row() < int(rows().size())) {
            const QVariantMap& worker = rows()[std::size_t(current.row())];
            handed.FIRKOD = worker.value(QStringLiteral("FIRKOD")).toDouble();
            handed.FIRADI = worker.value(QStringLiteral("FIRMAADI")).toString();
            handed.TUTAR = worker.value(QStringLiteral("kalan")).toDouble();
            // The slip is in TL, so the currency amount equals the local one. A worker with 4200
            // earned and 3500 paid hands over 700 in both.
            handed.DOVIZTUTAR = handed.TUTAR;
        }
        // The receiver gets the slip out of the std::any only by asking for exactly
        // session::PaymentHandOff; another type fails the cast.
        ctx_.forms().open(editor, std::any(handed));
    }

    // Kept by reference for the clicks that come after construction, so the context must outlive
    // the form.
    session::FormContext& ctx_;
};

}  // namespace

// The factories run at each opening, so a window gets a fresh declaration and its own date
// proposals. The registered names are the ones the declarations carry as className.
void registerLabourReports(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kForemanTotalsClass),
                          [](session::FormContext& ctx) -> QWidget* {
                              return new report_form::ReportForm(ctx, foremanTotalsDeclaration());
                          });
    registry.registerForm(QString::fromLatin1(kLabourReportClass),
                          [](session::FormContext& ctx) -> QWidget* { return new LabourReportForm(ctx); });
}

}  // namespace zitra::labour
