#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "db/database.h"
#include "report/handed_templates.h"
#include "report/report.h"
#include "weighbridge-app/crate_lines.h"
#include "weighbridge-app/slip_store.h"

class QWidget;

namespace zitra::session {
class FormContext;
}

namespace zitra::weighbridge {

// A ticket's template beside the program and the layout compiled in for when that file is missing.
struct TicketTemplate {
    QString file;     // "WRAPOR\\Kantargiris.fr3"
    QString builtIn;  // ":/weighbridge/layouts/Kantargiris.xml"
};

const TicketTemplate& entryTicketTemplate();
const TicketTemplate& exitTicketTemplate();

// How a ticket goes to paper without a preview: the template's printer, else the default queue. Tests put a
// recorder in its place.
using TicketPrinter = std::function<report::Outcome(report::Report&)>;
TicketPrinter defaultTicketPrinter();

// Slips as the templates see them: every column by its name, VARILCINSI_ADET as "VARILCINSI ADET".
std::shared_ptr<report::MemoryDataset> slipDataset(const std::vector<Slip>& slips);

// The ticket's report: its template (the built-in layout when the file is missing) over the slip as
// "kantargiris" and company "1"'s name, address and telephone as "sirket". Fails with the message to show.
report::Outcome prepareTicket(report::Report& report, db::Database& db, const TicketTemplate& layout,
                              const Slip& slip);

// "Form Dizayn" on the ticket's template with the slip's datasets.
void designTicket(session::FormContext& context, QWidget* parent, const TicketTemplate& layout,
                  const Slip& slip);

// The stored tickets' reprints: the entry ticket "giris.fr3" and the exit ticket "cikis.fr3", both over the
// slip as "eskifisler" (without the columns that window leaves alone), with one built-in receipt layout.
const TicketTemplate& storedEntryTemplate();
const TicketTemplate& storedExitTemplate();
// The columns the stored-tickets window reads and writes.
const QStringList& storedTicketColumns();
report::Outcome prepareStoredTicket(report::Report& report, db::Database& db, const TicketTemplate& layout,
                                    const Slip& slip);
void designStoredTicket(session::FormContext& context, QWidget* parent, const Slip& slip);

// The material vouchers' templates, each over the slip as one dataset: "stokgiris.fr3" sees it as
// "stokgiris1", "stokcikis.fr3" as "stokcikis1".
struct VoucherTemplate {
    TicketTemplate layout;
    QString dataset;
};
const VoucherTemplate& stockEntryTemplate();
const VoucherTemplate& stockExitTemplate();
report::Outcome prepareVoucher(report::Report& report, db::Database& db, const VoucherTemplate& layout,
                               const Slip& slip);
void designVoucher(session::FormContext& context, QWidget* parent, const VoucherTemplate& layout,
                   const Slip& slip);

// The crate lines as the exit ticket's template sees them ("kasalar").
std::shared_ptr<report::MemoryDataset> crateDataset(const std::vector<CrateLine>& lines);

// The exit ticket: the slip as "frxDBDataset1", its crate lines as "kasalar", company "1" as "sirket".
report::Outcome prepareExitTicket(report::Report& report, db::Database& db, const Slip& slip,
                                  const std::vector<CrateLine>& lines);
void designExitTicket(session::FormContext& context, QWidget* parent, const Slip& slip,
                      const std::vector<CrateLine>& lines);

// What each print above hands its template, read from the very datasets it builds (over an empty slip) and
// the company's fields: the gate's windows say so (report::HandsTemplates).
report::TemplateHanding entryTicketHanding();
report::TemplateHanding exitTicketHanding();
report::TemplateHanding storedTicketHanding(const TicketTemplate& layout);
report::TemplateHanding voucherHanding(const VoucherTemplate& layout);

}  // namespace zitra::weighbridge
