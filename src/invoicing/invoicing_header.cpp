#include "invoicing/invoicing_header.h"

#include <QHash>

namespace zitra::invoicing {

using documents::FieldKind;
using documents::HeaderField;
using documents::HeaderKeys;

std::vector<HeaderField> invoicingHeaderFields(const std::vector<HeaderField>& side, bool purchaseOrders) {
    const QString special = purchaseOrders ? QStringLiteral("OZELKOD") : QStringLiteral("POSZISYON");
    const QString grid = QString::fromLatin1(documents::kToGrid);
    const QString stay = QString::fromLatin1(documents::kStay);
    const struct {
        const char* column;
        const char* label;
        HeaderKeys keys;
    } order[] = {
        {"FISNO", "İşlem No", {"FATNO", {}, "FATNO"}},
        {"FATNO", "Fatura No", {"SERI", "FISNO", {}, true}},
        {"SERI", "Seri", {"FISTAR", "FATNO", "FISTAR"}},
        {"FISTAR", "Tarihi", {"VADETAR", "SERI", "VADETAR"}},
        {"VADETAR", "Vade Tarihi", {"FIRKOD", "FISTAR", "FIRKOD"}},
        {"FIRKOD", "Cari Kodu", {"DEPOKODU", "VADETAR", "DEPOKODU"}},
        {"FIRMAADI", "Cari Ünvanı", {"DEPOKODU", "FIRKOD", "DEPOKODU"}},
        {"DEPOKODU", "Depo/Araç", {"SATICIKODU"}},
        {"SATICIKODU", "Müş.Temsil.", {"ACIKLAMA"}},
        {"ACIKLAMA", "Açıklama", {special, "SATICIKODU", special}},
        {nullptr, "Özel Kodu", {"DOVIZTURU", "ACIKLAMA", "DOVIZTURU"}},
        {"DOVIZTURU", "Döviz Türü", {"DOVIZKUR", stay, stay}},
        {"DOVIZKUR", "Döviz Kuru", {grid, "DOVIZTURU", grid}},
    };
    std::vector<HeaderField> fields;
    for (const auto& wanted : order) {
        const QString column = wanted.column ? QString::fromLatin1(wanted.column) : special;
        HeaderField field(column, QString::fromUtf8(wanted.label),
                          purchaseOrders ? FieldKind::Text : FieldKind::Number);
        field.navyFocus = true;
        for (const HeaderField& given : side)
            if (given.column == column) {
                field = given;
                field.label = QString::fromUtf8(wanted.label);
            }
        field.keys = wanted.keys;
        // The currency and its rate follow the account; the codes take digits only in the invoicing editor.
        if (column == QLatin1String("DOVIZTURU") || column == QLatin1String("DOVIZKUR"))
            field.readOnly = true;
        if (column == QLatin1String("FATNO") || column == QLatin1String("FIRKOD") || column == special)
            field.digitsOnly = !purchaseOrders;
        fields.push_back(field);
    }
    return fields;
}

}  // namespace zitra::invoicing
