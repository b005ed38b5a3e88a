#include "weighbridge-app/ticket_print.h"

#include <QFileInfo>

#include "report/template_xml.h"
#include "report_designer/report_designer.h"
#include "session/form_context.h"

namespace zitra::weighbridge {

namespace {

QString fieldName(const QString& column) {
    return column == QLatin1String("VARILCINSI_ADET") ? QStringLiteral("VARILCINSI ADET") : column;
}

std::shared_ptr<report::MemoryDataset> companyDataset(db::Database& db) {
    auto dataset = std::make_shared<report::MemoryDataset>(QStringList{"ADI", "ADRES", "TELEFON"});
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT ADI, ADRES, TELEFON FROM sirket WHERE SIRKOD = ? LIMIT 1"),
                 {QString::fromLatin1(kCompany)}))
        dataset->addRow({row.value("ADI"), row.value("ADRES"), row.value("TELEFON")});
    return dataset;
}

report::DataSources ticketData(db::Database* db, const Slip& slip) {
    report::DataSources data;
    data.add(QStringLiteral("kantargiris"), slipDataset({slip}));
    if (db)
        data.add(QStringLiteral("sirket"), companyDataset(*db));
    return data;
}

}  // namespace

const TicketTemplate& entryTicketTemplate() {
    static const TicketTemplate layout{QStringLiteral("WRAPOR\\Kantargiris.fr3"),
                                       QStringLiteral(":/weighbridge/layouts/Kantargiris.xml")};
    return layout;
}

std::shared_ptr<report::MemoryDataset> slipDataset(const std::vector<Slip>& slips) {
    QStringList fields;
    for (const QString& column : slipColumns()) fields << fieldName(column);
    auto dataset = std::make_shared<report::MemoryDataset>(fields);
    for (const Slip& slip : slips) {
        std::vector<QVariant> row;
        for (const QString& column : slipColumns()) row.push_back(slip.value(column));
        dataset->addRow(std::move(row));
    }
    return dataset;
}

report::Outcome prepareTicket(report::Report& report, db::Database& db, const TicketTemplate& layout,
                              const Slip& slip) {
    const bool present = QFileInfo::exists(report::templatePath(layout.file));
    if (const report::Outcome loaded = report.load(present ? layout.file : layout.builtIn); !loaded)
        return loaded;
    report.setDataset(QStringLiteral("kantargiris"), slipDataset({slip}));
    report.setDataset(QStringLiteral("sirket"), companyDataset(db));
    report.prepare();
    return report::Outcome::success();
}

void designTicket(session::FormContext& context, QWidget* parent, const TicketTemplate& layout,
                  const Slip& slip) {
    report_designer::openReportDesigner(context, layout.file, ticketData(context.database(), slip), parent,
                                        report_designer::DesignerMode::Modeless,
                                        report_designer::MissingTemplate::OpenEmpty);
}

}  // namespace zitra::weighbridge
