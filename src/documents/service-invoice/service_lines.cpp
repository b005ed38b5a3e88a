/*
 * Turns a document profile into that of a service invoice: its line grid, its switches, the
 * commands it loses and the way its header fields react. Each function that takes a profile
 * rewrites it in place and keeps nothing of its own, so the actions, hand-offs and header fields
 * must already be in it when dropCommands and arrangeHeader run; what is added later is not
 * touched.
 */
#include "documents/service-invoice/service_lines.h"

#include <algorithm>

#include "documents/family/line_entry.h"
#include "documents/family/member_columns.h"

namespace zitra::documents {

std::vector<GridColumn> serviceGridColumns() {
    return followedBy(
        {
            {"MALKODU", "Hizmet Kodu", false, {}, true},
            {"MALADI", "Hizmet Adı"},
            {"KDV", ""},
            {"MIKTAR", "Miktar"},
            {"BIRIMI", "Birim", true},
            {"FIYATI", "Fiyatı"},
            {"TUTAR", "Tutar"},
            {"ACIKLAMA", "Açıklama"},
            {"DOVIZTURU", "Döviz", true},
            {"DOVIZFIYATI", "Döv. Fiyatı"},
            {"DOVIZKURU", "Döviz Kuru"},
            {"ISK1", "İsk1 %", true},
            {"ISK1TUTARI", "İsk 1  Tutarı", true},
            {"ISK2", "İsk 2 %", true},
            {"ISK2TUTARI", "İsk 2   Tutarı", true},
        },
        discountAndTotalColumns());
}

void makeServiceInvoice(DocumentProfile& p) {
    p.documentWord = QStringLiteral("Fatura");
    p.lineKind = QString::fromLatin1(kServiceLine);
    p.pasteKeepsKindAndBuffer = true;
    p.priceSet = PriceSet::Purchase;
    p.wholeGeneralPercent = true;
    p.riskCheck = false;
    p.audit = AuditRows::None;
    // Emptied rather than left alone, since the profile may arrive with source documents filled
    // in.
    p.sourcesMarkedOnSave.clear();
    p.sourcesReopenedOnDelete.clear();
    p.cancelled = {DocumentProfile::CancelledRefusals::ofInvoice().save, {}, {}};
    p.printTemplate = QStringLiteral("SatisFaturasi.prt");
    p.electronicInvoice = false;
    p.quantityColumn = QStringLiteral("MIKTAR");
    p.hiddenFooter = {"DBEdit5"};
    p.gridColumns = serviceGridColumns();
}

void dropCommands(DocumentProfile& p, const std::vector<EditorCommand>& commands) {
    const auto dropped = [&commands](EditorCommand command) {
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    };
    // Both lists are filtered by the same commands, so no hand-off outlasts its action. A command
    // the profile does not have is simply not matched.
    std::erase_if(p.actions, [&dropped](const EditorAction& a) { return dropped(a.command); });
    std::erase_if(p.handOffs, [&dropped](const HandOff& h) { return dropped(h.command); });
}

void arrangeHeader(DocumentProfile& p, const ServiceHeaderBehaviour& behaviour) {
    for (HeaderField& field : p.headerFields) {
        // QHash::value gives a default for a column it does not hold, so a field without an entry
        // gets check step 0 and default keys, whatever it held before.
        field.checkStep = behaviour.steps.value(field.column);
        field.keys = behaviour.keys.value(field.column);
        field.navyFocus = behaviour.navy.contains(field.column);
        field.latinCapitals = field.column == QLatin1String("SERI");
        if (field.column != QLatin1String("FIRKOD"))
            continue;
        // The account code is a whole number: a letter, sign or comma is not taken.
        field.digitsOnly = behaviour.accountDigitsOnly;
        field.hint = behaviour.accountHint;
    }
}

}  // namespace zitra::documents
