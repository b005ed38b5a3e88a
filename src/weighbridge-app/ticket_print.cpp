/*
 * Turns a slip, and for an exit ticket its crate lines, into datasets in memory and joins them to
 * a layout for three uses: preparing a report, opening the template in the designer, and declaring
 * which names and fields a template gets. The three share entryData(), storedData() and
 * exitData(), so a change there reaches print, designer and declaration together. The company's
 * dataset is added separately in each use, in the designer only when there is a database.
 */
#include "weighbridge-app/ticket_print.h"

#include <QFileInfo>

#include "report/template_xml.h"
#include "report_designer/report_designer.h"
#include "session/form_context.h"

namespace zitra::weighbridge {

namespace {

// Gives the name a template reads a slip column by. One column differs: VARILCINSI_ADET becomes
// "VARILCINSI ADET", and the others pass through.
QString fieldName(const QString& column) {
    return column == QLatin1String("VARILCINSI_ADET") ? QStringLiteral("VARILCINSI ADET") : column;
}

// Company "1" as every ticket reads it ("sirket").
const QString kCompanyDataset = QStringLiteral("sirket");
// Serves as the column list of the query, the fields of the dataset and the declaration in
// handing(), so the three cannot drift apart. The names go into the SQL as they stand and must be
// columns of sirket.
const QStringList kCompanyFields{"ADI", "ADRES", "TELEFON"};

// Gives at most one row. Without a company record the dataset has no row but keeps its fields, so
// a template can still find the names.
std::shared_ptr<report::MemoryDataset> companyDataset(db::Database& db) {
    auto dataset = std::make_shared<report::MemoryDataset>(kCompanyFields);
    for (const QVariantMap& card : db.rows(QStringLiteral("SELECT %1 FROM sirket WHERE SIRKOD = ? LIMIT 1")
                                               .arg(kCompanyFields.join(QLatin1String(", "))),
                                           {QString::fromLatin1(kCompany)})) {
        std::vector<QVariant> row;
        for (const QString& field : kCompanyFields) row.push_back(card.value(field));
        dataset->addRow(std::move(row));
    }
    return dataset;
}

// The fields of "kasalar", in the order crateDataset() fills them. A key of a crate line that is
// not listed, such as MIKTAR, does not reach the template.
const QStringList kCrateFields{
    "SIRA",       "SIRKOD",     "TARIH",        "GIRISKODU",         "PLAKA",
    "GELENBOLGE", "GIDENBOLGE", "STOKGRUPKODU", "STOKGRUPKODU1",     "STOKGRUPKODU2",
    "DEPOKODU",   "HESAPTURU",  "FIRMAGRUP",    "FIRMAALTGRUPKODU1", "FIRMAALTGRUPKODU2",
    "SATICIKODU", "FIRKOD",     "FIRMAADI",     "MALKODU",           "MALADI",
    "GELEN",      "GIDEN",      "IRSTAR",       "ACIKLAMA"};

using NamedDatasets = std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>>;

// The tickets keep the default name; a voucher passes its own, since its template reads the same
// slip under another dataset name.
NamedDatasets entryData(const Slip& slip, const QString& name = QStringLiteral("kantargiris")) {
    return {{name, slipDataset({slip})}};
}

// Uses the column names as they are, without fieldName(): the one column that it would rename is
// left out of storedTicketColumns().
NamedDatasets storedData(const Slip& slip) {
    auto dataset = std::make_shared<report::MemoryDataset>(storedTicketColumns());
    std::vector<QVariant> row;
    for (const QString& column : storedTicketColumns()) row.push_back(slip.value(column));
    dataset->addRow(std::move(row));
    return {{QStringLiteral("eskifisler"), dataset}};
}

NamedDatasets exitData(const Slip& slip, const std::vector<CrateLine>& lines) {
    return {{QStringLiteral("frxDBDataset1"), slipDataset({slip})},
            {QStringLiteral("kasalar"), crateDataset(lines)}};
}

// Collects the data for the designer. `db` may be null, and then the company's dataset is left
// out.
report::DataSources sources(db::Database* db, const NamedDatasets& datasets) {
    report::DataSources data;
    for (const auto& [name, dataset] : datasets) data.add(name, dataset);
    if (db)
        data.add(kCompanyDataset, companyDataset(*db));
    return data;
}

// The common path of the prints: choose the layout, load it, hand over the datasets, then prepare.
// The outcome returned is that of the load; when it fails, no dataset has been set and nothing is
// prepared.
report::Outcome prepare(report::Report& report, db::Database& db, const TicketTemplate& layout,
                        const NamedDatasets& datasets) {
    // Looked up at each call, so a template put into the folder later is used from the next print
    // on. The built-in layout steps in only when the file is absent: a file that is there but
    // fails to load gives a failure, not the built-in layout.
    const bool present = QFileInfo::exists(report::templatePath(layout.file));
    if (const report::Outcome loaded = report.load(present ? layout.file : layout.builtIn); !loaded)
        return loaded;
    // The datasets have to be in the report before report.prepare(), which fills the pages from
    // them.
    for (const auto& [name, dataset] : datasets) report.setDataset(name, dataset);
    report.setDataset(kCompanyDataset, companyDataset(db));
    report.prepare();
    return report::Outcome::success();
}

// The names and fields of what prepare() hands the template.
report::TemplateHanding handing(const TicketTemplate& layout, const NamedDatasets& datasets) {
    report::TemplateHanding handed{layout.file, {}};
    for (const auto& [name, dataset] : datasets) handed.datasets.emplace_back(name, dataset->fieldNames());
    // The company's fields come from the constant and not from a query, so a declaration can be
    // made without a database.
    handed.datasets.emplace_back(kCompanyDataset, kCompanyFields);
    return handed;
}

// Opens layout.file and not the built-in layout; if the file is absent, the designer starts empty.
// The designer is modeless, so this can return while it is still open, and the datasets are
// therefore passed as shared pointers and not as references to locals.
void design(session::FormContext& context, QWidget* parent, const TicketTemplate& layout,
            const NamedDatasets& datasets) {
    report_designer::openReportDesigner(context, layout.file, sources(context.database(), datasets), parent,
                                        report_designer::DesignerMode::Modeless,
                                        report_designer::MissingTemplate::OpenEmpty);
}

}  // namespace

// The static is built on the first call, so the returned reference stays valid for later callers.
// The other template functions do the same.
const TicketTemplate& entryTicketTemplate() {
    static const TicketTemplate layout{QStringLiteral("WRAPOR\\Kantargiris.fr3"),
                                       QStringLiteral(":/weighbridge/layouts/Kantargiris.xml")};
    return layout;
}

// One row for each slip, in the order given; no slips give a dataset with fields and no rows.
std::shared_ptr<report::MemoryDataset> slipDataset(const std::vector<Slip>& slips) {
    QStringList fields;
    for (const QString& column : slipColumns()) fields << fieldName(column);
    auto dataset = std::make_shared<report::MemoryDataset>(fields);
    for (const Slip& slip : slips) {
        std::vector<QVariant> row;
        // Fields and values are matched by position, so both loops must go through slipColumns()
        // in the same order. The value is looked up by the column's own name, not by fieldName(),
        // and a column the slip lacks becomes null.
        for (const QString& column : slipColumns()) row.push_back(slip.value(column));
        dataset->addRow(std::move(row));
    }
    return dataset;
}

report::Outcome prepareTicket(report::Report& report, db::Database& db, const TicketTemplate& layout,
                              const Slip& slip) {
    return prepare(report, db, layout, entryData(slip));
}

void designTicket(session::FormContext& context, QWidget* parent, const TicketTemplate& layout,
                  const Slip& slip) {
    design(context, parent, layout, entryData(slip));
}

const TicketTemplate& exitTicketTemplate() {
    static const TicketTemplate layout{QStringLiteral("WRAPOR\\Kantarcikis.fr3"),
                                       QStringLiteral(":/weighbridge/layouts/Kantarcikis.xml")};
    return layout;
}

const TicketTemplate& storedEntryTemplate() {
    static const TicketTemplate layout{QStringLiteral("WRAPOR\\giris.fr3"),
                                       QStringLiteral(":/weighbridge/layouts/eskifis.xml")};
    return layout;
}

// Shares the built-in layout with storedEntryTemplate(); the two differ in the file of the program
// folder alone.
const TicketTemplate& storedExitTemplate() {
    static const TicketTemplate layout{QStringLiteral("WRAPOR\\cikis.fr3"),
                                       QStringLiteral(":/weighbridge/layouts/eskifis.xml")};
    return layout;
}

// The slip columns without those listed in `untouched`, in the order of slipColumns(). Worked out
// once, on the first call, and used by storedData() for both the fields and the values.
const QStringList& storedTicketColumns() {
    static const QStringList columns = [] {
        static const QStringList untouched{"STOK",  "MUHURNO", "VARILCINSI_ADET", "ADISOYADI", "TELEFON",
                                           "BIRIM", "ADET"};
        QStringList kept;
        for (const QString& column : slipColumns())
            if (!untouched.contains(column))
                kept << column;
        return kept;
    }();
    return columns;
}

report::Outcome prepareStoredTicket(report::Report& report, db::Database& db, const TicketTemplate& layout,
                                    const Slip& slip) {
    return prepare(report, db, layout, storedData(slip));
}

// Takes no layout, unlike prepareStoredTicket(): the designer is opened on the entry template.
void designStoredTicket(session::FormContext& context, QWidget* parent, const Slip& slip) {
    design(context, parent, storedEntryTemplate(), storedData(slip));
}

// The printer is a function so that a caller can pass another one, as the tests do to keep the
// pages as text.
TicketPrinter defaultTicketPrinter() {
    return [](report::Report& report) { return report.print(); };
}

// Besides the file and the built-in layout, a voucher carries the dataset name its template reads
// the slip by, which prepareVoucher(), designVoucher() and voucherHanding() pass on to
// entryData().
const VoucherTemplate& stockEntryTemplate() {
    static const VoucherTemplate layout{
        {QStringLiteral("WRAPOR\\stokgiris.fr3"), QStringLiteral(":/weighbridge/layouts/stokgiris.xml")},
        QStringLiteral("stokgiris1")};
    return layout;
}

const VoucherTemplate& stockExitTemplate() {
    static const VoucherTemplate layout{
        {QStringLiteral("WRAPOR\\stokcikis.fr3"), QStringLiteral(":/weighbridge/layouts/stokcikis.xml")},
        QStringLiteral("stokcikis1")};
    return layout;
}

report::Outcome prepareVoucher(report::Report& report, db::Database& db, const VoucherTemplate& layout,
                               const Slip& slip) {
    return prepare(report, db, layout.layout, entryData(slip, layout.dataset));
}

void designVoucher(session::FormContext& context, QWidget* parent, const VoucherTemplate& layout,
                   const Slip& slip) {
    design(context, parent, layout.layout, entryData(slip, layout.dataset));
}

// One row for each line, values in the order of kCrateFields. A field the line lacks becomes null:
// a line with just SIRA, MALADI and GELEN gives 3 values and 21 nulls.
std::shared_ptr<report::MemoryDataset> crateDataset(const std::vector<CrateLine>& lines) {
    auto dataset = std::make_shared<report::MemoryDataset>(kCrateFields);
    for (const CrateLine& line : lines) {
        std::vector<QVariant> row;
        for (const QString& field : kCrateFields) row.push_back(line.value(field));
        dataset->addRow(std::move(row));
    }
    return dataset;
}

report::Outcome prepareExitTicket(report::Report& report, db::Database& db, const Slip& slip,
                                  const std::vector<CrateLine>& lines) {
    return prepare(report, db, exitTicketTemplate(), exitData(slip, lines));
}

void designExitTicket(session::FormContext& context, QWidget* parent, const Slip& slip,
                      const std::vector<CrateLine>& lines) {
    design(context, parent, exitTicketTemplate(), exitData(slip, lines));
}

// An empty slip is enough here and in the functions below: the datasets take their fields from
// fixed column lists, and handing() reads the fields alone.
report::TemplateHanding entryTicketHanding() {
    return handing(entryTicketTemplate(), entryData(Slip{}));
}

// No crate lines are needed either, since crateDataset() has its fields before it adds a row.
report::TemplateHanding exitTicketHanding() {
    return handing(exitTicketTemplate(), exitData(Slip{}, {}));
}

report::TemplateHanding storedTicketHanding(const TicketTemplate& layout) {
    return handing(layout, storedData(Slip{}));
}

report::TemplateHanding voucherHanding(const VoucherTemplate& layout) {
    return handing(layout.layout, entryData(Slip{}, layout.dataset));
}

}  // namespace zitra::weighbridge
