#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "db/database.h"
#include "report/report.h"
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

// Slips as the templates see them: every column by its name, VARILCINSI_ADET as "VARILCINSI ADET".
std::shared_ptr<report::MemoryDataset> slipDataset(const std::vector<Slip>& slips);

// The ticket's report: its template (the built-in layout when the file is missing) over the slip as
// "kantargiris" and company "1"'s name, address and telephone as "sirket". Fails with the message to show.
report::Outcome prepareTicket(report::Report& report, db::Database& db, const TicketTemplate& layout,
                              const Slip& slip);

// "Form Dizayn" on the ticket's template with the slip's datasets.
void designTicket(session::FormContext& context, QWidget* parent, const TicketTemplate& layout,
                  const Slip& slip);

}  // namespace zitra::weighbridge
