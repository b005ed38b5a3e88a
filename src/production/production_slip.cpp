#include "production/production_slip.h"

#include <map>

#include "db/change_counter.h"
#include "db/values_table.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/slip_save.h"
#include "production/order_store.h"
#include "session/clock.h"
#include "text/source_text.h"

namespace zitra::production {

using documents::DocRow;
using text::s;

const char* productionSlipClass(double type) {
    if (type == kProductionReceipt)
        return kReceiptSlipClass;
    if (type == kConsumption)
        return kConsumptionSlipClass;
    if (type == kWaste)
        return kWasteSlipClass;
    return nullptr;
}

namespace {

QString productionSlipCaption(double type) {
    if (type == kConsumption)
        return s("Malzeme Sarf Fişi Çıkış(-)");
    if (type == kWaste)
        return s("Malzeme Fire Fişi (-)");
    return s("Üretimden  Giriş Fişi");
}

// One button, "Çıkış" (Esc), which saves and closes; the slip's other commands are the window's menu
// entries with their keys.
std::vector<documents::EditorAction> productionSlipCommands() {
    const QString leave = QString::fromLatin1(ProductionSlipEditor::kLeaveCommand);
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // command, caption, key, button, popup
    return {
        {s("save"), s("Kaydet"), key(Qt::Key_F2)},
        {s("delete"), s("Kayıt Sil"), key(Qt::Key_F3)},
        {s("lineDelete"), s("Satır Sil"), key(Qt::Key_F4)},
        {s("print"), s("Yazdır"), key(Qt::Key_F8)},
        {s("revert"), s("Vazgeç"), key(Qt::Key_F10)},
        {s("templateDesign"), s("Form Dizayn"), key(Qt::Key_F12)},
        {leave, s("Çıkış")},
        {leave, s("Çıkış"), key(Qt::Key_Escape), true, false},
    };
}

// The receipt shows what the order planned beside what was produced and their difference; the consumption
// and the waste show the quantity they take out, with the amount beside the price.
std::vector<documents::GridColumn> productionSlipColumns(double type) {
    using documents::GridColumn;
    std::vector<GridColumn> columns{
        {s("MALKODU"), s("Malzeme Kodu"), false, {}, true}, {s("MALADI"), s("Malzeme Adı")}, {s("KDV"), {}}};
    const std::vector<GridColumn> currency{{s("DOVIZFIYATI"), s("Döv Fiyatı")},
                                           {s("DOVIZKURU"), s("Kur")},
                                           {s("DOVIZTURU"), s("Döv.Türü"), true}};
    const std::vector<GridColumn> totals{{s("KDVSIZISKDUSTUTAR"), s("Net KDV 'siz Tutar"), true},
                                         {s("KDVTUT"), s("KDV Tutarı"), true},
                                         {s("TOPLAMSATIRTUTARI"), s("Net Satır Tutarı"), true},
                                         {s("DOVIZTUTAR"), {}, true}};
    if (type == kProductionReceipt) {
        columns.insert(columns.end(), {{s("BMIKTAR"), s("Üretilen Miktar"), true},
                                       {s("MIKTAR"), s("Gerçek Miktar")},
                                       {s("FARK"), s("Fark Miktar"), true},
                                       {s("BIRIMI"), s("Birimi"), true},
                                       {s("FIYATI"), s("Fiyatı")}});
        columns.insert(columns.end(), currency.begin(), currency.end());
        columns.push_back({s("TUTAR"), s("Tutar")});
    } else {
        columns.insert(columns.end(), {{s("MIKTAR"), s("Miktar")},
                                       {s("BIRIMI"), s("Birimi"), true},
                                       {s("FIYATI"), s("Fiyatı")},
                                       {s("TUTAR"), s("Tutar")}});
        columns.insert(columns.end(), currency.begin(), currency.end());
    }
    columns.insert(columns.end(), totals.begin(), totals.end());
    return columns;
}

}  // namespace

ProductionSlipEditor::ProductionSlipEditor(db::Database& db, double type, documents::EditorLogin login)
    : StockSlipEditor(db, type, std::move(login)) {
    declareProductionSlip();
}

ProductionSlipEditor::ProductionSlipEditor(db::Database& db, const ProductionSlip& slip, double batch,
                                           documents::EditorLogin login)
    : StockSlipEditor(db, slip.type, std::move(login)), batch_(batch), preparation_(slip.preparation) {
    declareProductionSlip();
    StockSlipEditor::slipNew();
    header().set("DEPOKODU", slip.request.DEPOKODU);
    header().set("GIRISDEPOKODU", slip.request.GIRISDEPOKODU);
    header().set("ACIKLAMA", slip.request.ACIKLAMA);
    header().set("POSZISYON", batch);
    headerUpsert();
    for (const QVariantMap& handed : slip.lines) {
        const int row = appendLine();
        DocRow& line = lines()[std::size_t(row)];
        const QVariant sequence = line.value(QStringLiteral("SIRA"));
        line.copyFrom(handed);
        line.set("SIRA", sequence);
        line.set("DEPOKODU", slip.request.DEPOKODU);
        mirrorLineSync(row);
    }
    held_ = true;
}

void ProductionSlipEditor::declareProductionSlip() {
    const double type = profile_.type;
    profile_.className = QString::fromLatin1(productionSlipClass(type));
    profile_.caption = productionSlipCaption(type);
    // The production slips print on text templates of their own, whatever the company prints with.
    if (const stock_slips::StockSlipKind* kind = stock_slips::stockSlipKind(type))
        profile_.fixedPrintTemplate = QStringLiteral("RAPOR\\") + QString::fromUtf8(kind->templateName);
    profile_.opening = session::Opening::Centred;
    profile_.designSize = QSize(789, 521);
    profile_.titleBarButtons = false;
    profile_.actions = productionSlipCommands();
    profile_.handOffs.clear();
    profile_.memberCommands = {QString::fromLatin1(kLeaveCommand)};
    profile_.gridColumns = productionSlipColumns(type);
    // A saved slip of the type is loaded by typing its number.
    profile_.numberOpensDocument = true;
    // The header of a production slip is its number, its date and its warehouse; the batch stands in
    // POSZISYON and in the description, not in the stock slip's position box. The number a slip shows is its
    // printed number, which the three slips take as they take their own number (both the highest plus one).
    std::vector<documents::HeaderField> fields;
    for (documents::HeaderField field : profile_.headerFields) {
        if (field.column == QLatin1String("FATNO"))
            field.label = s("İşlem No");
        else if (field.column == QLatin1String("DEPOKODU"))
            field.label = s("Depo");
        else if (field.column != QLatin1String("FISTAR"))
            continue;
        fields.push_back(field);
    }
    fields.back().keys = {
        QString::fromLatin1(documents::kToGrid), {}, QString::fromLatin1(documents::kToGrid)};
    profile_.headerFields = std::move(fields);
}

void ProductionSlipEditor::slipNew(bool reserve) {
    if (held_) {
        held_ = false;
        // Handed-over lines are not stored yet: leaving the window asks to save them.
        if (!lines().empty())
            markChanged();
        return;
    }
    preparation_ = 0;
    StockSlipEditor::slipNew(reserve);
}

bool ProductionSlipEditor::openExisting(double documentNumber, double account) {
    const bool loaded = StockSlipEditor::openExisting(documentNumber, account);
    if (loaded)
        preparation_ = 0;
    return loaded;
}

bool ProductionSlipEditor::openByPrintedNumber(double printedNumber) {
    if (printedNumber != header().num("FATNO") && !storedByPrintedNumber(printedNumber)) {
        if (prompter_)
            prompter_->information(s("Aciliş Fişi Kaydı Bulunamadı !"));
        return false;
    }
    return StockSlipEditor::openByPrintedNumber(printedNumber);
}

documents::DocumentEditor::LineResult ProductionSlipEditor::lineLookupCode(int row) {
    return DocumentEditor::lineLookupCode(row);
}

std::optional<ProductionSlipEditor::Refusal> ProductionSlipEditor::saveSideWrites(
    const DocRow& header, const std::vector<DocRow>&, const std::vector<DocRow>&) {
    if (preparation_ == 0)
        return std::nullopt;
    if (const auto refused =
            claimProductionSlip(db_, login_.company, batch_, preparation_, header.num("FISNO"))) {
        savedElsewhere_ = true;
        return Refusal{*refused, {}};
    }
    return std::nullopt;
}

documents::CommandResult ProductionSlipEditor::leave(const documents::CommandServices& services) {
    if (lines().empty()) {
        close();
        return {};
    }
    documents::CommandResult result = documents::slipSave(*this, services);
    if (result.done())
        close();
    return result;
}

namespace {

class ProductionSlipForm : public documents::DocumentEditorForm {
  public:
    ProductionSlipForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                       const session::UGFatura_& request, const ProductionSlipRequest* handed)
        : DocumentEditorForm(ctx, std::move(editor), request) {
        if (handed) {
            batch_ = handed->batch;
            preparation_ = handed->slip.preparation;
            ended_ = handed->ended;
        }
    }

  protected:
    // "Çıkış" saves and closes. A copy whose slip another workstation saved meanwhile is refused with the
    // message, stores nothing and is left as it stands: the next "Çıkış" (or the close box) closes it without
    // saving or asking again.
    void memberCommandStep(const QString& command) override {
        if (command != QLatin1String(ProductionSlipEditor::kLeaveCommand))
            return;
        if (slip().savedElsewhere()) {
            close();
            return;
        }
        saveAndClose();
        if (slip().savedElsewhere())
            editor_->forgetChanges();
    }

    // The slip handed over has ended, saved or not: its order goes on, and is finished after its last slip.
    void afterClosed() override {
        if (preparation_ == 0)
            return;
        endProductionSlip(editor_->database(), editor_->login().company, batch_, preparation_,
                          ctx_.clock().now());
        if (ended_)
            ended_();
    }

  private:
    ProductionSlipEditor& slip() { return static_cast<ProductionSlipEditor&>(*editor_); }

    double batch_ = 0;
    int preparation_ = 0;
    std::function<void()> ended_;
};

}  // namespace

void registerProductionSlips(session::FormRegistry& registry) {
    for (const double type : {kProductionReceipt, kConsumption, kWaste})
        registry.registerForm<ProductionSlipRequest>(
            QString::fromLatin1(productionSlipClass(type)),
            [type](session::FormContext& ctx, const ProductionSlipRequest* handed) -> QWidget* {
                QWidget* window = documents::openMemberWindow(
                    ctx, nullptr, type,
                    [&](db::Database& db, documents::EditorLogin who) {
                        auto editor = handed
                                          ? std::make_unique<ProductionSlipEditor>(
                                                db, handed->slip, handed->batch, std::move(who))
                                          : std::make_unique<ProductionSlipEditor>(db, type, std::move(who));
                        editor->tellRefusalsTo(&ctx.prompter());
                        return editor;
                    },
                    [handed](session::FormContext& c, std::unique_ptr<documents::DocumentEditor> editor,
                             const session::UGFatura_& open) -> QWidget* {
                        return new ProductionSlipForm(c, std::move(editor), open, handed);
                    });
                // The start of production waits for each slip it hands over: nothing else is worked on
                // meanwhile.
                if (handed)
                    window->setWindowModality(Qt::ApplicationModal);
                return window;
            });
}

void ProductionSlipEditor::stockHook(const std::vector<DocRow>& lines, const std::vector<bool>&) {
    if (profile().type != kProductionReceipt)
        return;
    // Lines of one card act one after another: the last one's price stands.
    std::map<QString, double> prices;
    for (const DocRow& line : lines)
        if (line.num("MIKTAR") != 0)
            prices[line.text("MALKODU")] = line.num("FIYATI");
    std::vector<QVariantList> rows;
    for (const auto& [code, price] : prices) rows.push_back({code, price});
    db::forEachSlice(rows, 2, [&](const std::vector<QVariantList>& slice) {
        const db::ValuesTable values = db::valuesTable({"KODU", "P"}, slice);
        db_.exec(
            QStringLiteral("UPDATE %1 s JOIN (%2) d ON s.KODU = d.KODU SET s.ALISFIYAT = d.P, s.%3 WHERE "
                           "s.SIRKOD = ?")
                .arg(db::quoteIdentifier(profile().stockCardTable), values.sql, db::raisedChangeCounter()),
            values.params + QVariantList{login_.company});
    });
}

}  // namespace zitra::production
