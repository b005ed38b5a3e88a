#include "documents/sales-slip/sales_slip.h"

#include "documents/family/bring_in_picker.h"
#include "documents/family/member_registration.h"
#include "documents/family/purchase_side.h"
#include "documents/family/sales_side.h"

namespace zitra::documents {

namespace {

constexpr char kSaleKindColumn[] = "TIP";

}  // namespace

DocumentProfile salesSlipProfile() {
    DocumentProfile p = salesSideProfile({QStringLiteral("Fiş No"), QStringLiteral("Fiş Sil F3"),
                                          QStringLiteral("Fiş İptali"), QStringLiteral("Fiş Dizaynı"),
                                          &session::TSirketBilgileri::LabelFromSalesSlip});
    p.type = 225;
    p.className = QString::fromLatin1(kSalesSlipClass);
    p.opening = session::Opening::Maximised;
    p.caption = QStringLiteral("SATIŞ FİŞİ");
    p.auditScreenName = QStringLiteral("SATIŞ FİŞİ");
    p.documentWord = QStringLiteral("Fiş");
    p.movementText = QStringLiteral("225");
    // A slip is changed or deleted, never cancelled.
    p.cancelMovementText.clear();
    p.printedNumber = PrintedNumberProposal::SameAsNumber;
    p.defaultVatMode = QStringLiteral("Dahil");
    p.noWarehouseMessage = QStringLiteral("Depo Belirtmediniz ");
    p.printTemplate = QStringLiteral("Satisfisi.prt");
    // The slip on screen stays when the delete was refused or not wanted: nothing of it was deleted.
    p.deleteRefusalKeepsWindow = true;
    p.lineColumnsFromHeader = {QStringLiteral("POZNO"), QStringLiteral("SOZLESMENO"),
                               QStringLiteral("PLAKA")};
    // The slip sells at the card's VAT-included first price; the other levels as the invoice.
    p.levelPrices.local = {QStringLiteral("SFIYAT1TEMP"), QStringLiteral("SFIYAT1TEMP"),
                           QStringLiteral("SFIYAT2"), QStringLiteral("SFIYAT3")};
    p.purchasePastePriceColumn = QStringLiteral("SFIYAT1TEMP");
    p.ledger = LedgerPolicy::OneRowWithPositionAndPlate;
    p.vatModeOnlyIncluded = true;
    // A slip is no invoice: no e-invoice mark and no question before its print.
    p.electronicInvoice = false;
    for (const EditorCommand command :
         {EditorCommand::CancelDocument, EditorCommand::SlipNew, EditorCommand::Instalments})
        hideCommand(p, command);
    // The button stands on every slip, but serial numbers are entered for purchase invoices and sales
    // invoices only: a slip's has nothing to open, so it shows disabled.
    p.actions.insert(p.actions.begin() + 5,
                     EditorAction{EditorCommand::SerialNumbers, "SeriNo Takibi", {}, true, false});
    // Ctrl+T and Ctrl+F belong to the earlier entries (scale labels, price change): the later ones are
    // reached with the mouse.
    for (EditorAction& action : p.actions)
        if (action.command == EditorCommand::Collection || action.command == EditorCommand::OwnCheque)
            action.key = {};

    std::erase_if(p.headerFields,
                  [](const HeaderField& field) { return field.column.startsWith("E_FATURA"); });
    using K = FieldKind;
    for (HeaderField& field : p.headerFields) {
        if (field.column == QLatin1String("Bankaadi")) {
            field.items = {QStringLiteral("Dahil")};
            field.keys = {QStringLiteral("PLAKA")};
        }
        if (field.column == QLatin1String("IRSNO"))
            field.keys = {QStringLiteral("Bankaadi"), QStringLiteral("IRSTAR"), QStringLiteral("Bankaadi")};
    }
    const QString grid = QString::fromLatin1(kToGrid);
    std::vector<HeaderField> added{
        {"PLAKA", "Plaka", K::Text},
        {"POZNO", "Pozisyon  No", K::Text},
        {"SOZLESMENO", "Ürün.İşlem No", K::Number},
        {"TIP", "Satış Türü", K::Choice, false, {"SATIŞ", "İÇ PİYASA", "ISKARTA"}},
    };
    added[0].keys = {QStringLiteral("POZNO"), QStringLiteral("Bankaadi"), QStringLiteral("POZNO")};
    added[1].keys = {QStringLiteral("SOZLESMENO"), QStringLiteral("PLAKA"), QStringLiteral("SOZLESMENO")};
    added[2].keys = {QStringLiteral("TIP"), QStringLiteral("POZNO"), QStringLiteral("TIP")};
    added[3].keys = {grid};
    const auto memo = std::find_if(p.headerFields.begin(), p.headerFields.end(), [](const HeaderField& f) {
        return f.column == QLatin1String("ACIKLAMA");
    });
    const auto vat = std::find_if(p.headerFields.begin(), p.headerFields.end(),
                                  [](const HeaderField& f) { return f.column == QLatin1String("Bankaadi"); });
    // In the slip the VAT mode stands before the memo, followed by the slip's own fields.
    HeaderField vatField = *vat;
    p.headerFields.erase(vat);
    auto at = std::find_if(p.headerFields.begin(), p.headerFields.end(),
                           [](const HeaderField& f) { return f.column == QLatin1String("ACIKLAMA"); });
    at = p.headerFields.insert(at, vatField) + 1;
    p.headerFields.insert(at, added.begin(), added.end());
    (void)memo;

    std::erase_if(p.gridColumns, [](const GridColumn& column) {
        return column.field == QLatin1String("Kasiyeradi") || column.field == QLatin1String("FARK");
    });
    const auto name = std::find_if(p.gridColumns.begin(), p.gridColumns.end(),
                                   [](const GridColumn& c) { return c.field == QLatin1String("MALADI"); });
    p.gridColumns.insert(name + 1, GridColumn{"SOZLESMENO", "Ürün İşlem No"});
    return p;
}

std::optional<double> saleKindCode(const QString& saleKind) {
    if (saleKind == QStringLiteral("SATIŞ"))
        return 4;
    if (saleKind == QStringLiteral("İÇ PİYASA"))
        return 6;
    if (saleKind == QStringLiteral("ISKARTA"))
        return 5;
    return std::nullopt;
}

SalesSlipEditor::SalesSlipEditor(db::Database& db, EditorLogin login)
    : DocumentEditor(db, salesSlipProfile(), std::move(login)) {}

void SalesSlipEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    header.set(kSaleKindColumn, QStringLiteral("SATIŞ"));
}

void SalesSlipEditor::lineDefaults(DocRow& line) const {
    DocumentEditor::lineDefaults(line);
    line.set("POZISYON", header().value("POSZISYON"));
}

void SalesSlipEditor::saveLine(DocRow& line, const DocRow& header) const {
    if (const auto code = saleKindCode(header.text(kSaleKindColumn)))
        line.set("FIREORANI", *code);
}

void registerSalesSlip(session::FormRegistry& registry) {
    registerBringInPickers(registry);
    registerDocumentEditor(registry, QString::fromLatin1(kSalesSlipClass), 225,
                           [](db::Database& db, EditorLogin who) {
                               return std::make_unique<SalesSlipEditor>(db, std::move(who));
                           });
}

}  // namespace zitra::documents
