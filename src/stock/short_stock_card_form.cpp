/*
 * Builds the short card form with code, name, special code and barcode, and registers it under the
 * class name of a declaration. CardEditorForm drives the card through the overrides here, while
 * the table work is done by the short_stock_card functions. The field stored_ links the steps:
 * showing a code sets it by whether a card was found, clearing resets it, and saving passes it on
 * to tell an edit from a new code. The pick list for existing items is defined at the end.
 */
#include "stock/short_stock_card_form.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "card_form/card_editor_form.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "stock/short_stock_card.h"
#include "stock/stock_card_codes.h"
#include "stock/stock_search_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

class ShortStockCard : public card_form::CardEditorForm {
  public:
    // The base class is built first and reads the caption before declaration is moved into
    // declaration_. The order of the calls matters: buildFields creates commands_, which
    // buildCommands fills, and heading_, which startEmpty clears.
    ShortStockCard(session::FormContext& ctx, ShortStockCardDeclaration declaration)
        : CardEditorForm(ctx, declaration.caption), declaration_(std::move(declaration)) {
        setObjectName(declaration_.className);
        setRecordTable(QStringLiteral("stok"));
        setSavedRow({QStringLiteral("stok"), QStringLiteral("SIRKOD"), {QStringLiteral("KODU")}});
        buildFields();
        buildCommands();
        if (declaration_.proposeCode)
            takeProposalOnLeave();
        // Once a card is on screen its code stays until it is saved or deleted.
        keepCodeOnLeave();
        startEmpty();
    }

    // The base class deletes the children after this part of the object is gone, so the form stops
    // filtering their events first; findChildren goes down through all levels.
    ~ShortStockCard() override {
        for (QObject* child : findChildren<QWidget*>()) child->removeEventFilter(this);
    }

  protected:
    // Without proposeCode the form offers no code, and an empty string stands for that.
    QString proposedCode() override {
        return declaration_.proposeCode ? barcodeCandidate(db(), company()) : QString();
    }

    // stored_ goes back to false so that the next code counts as new until a card is found for it.
    void startEmpty() override {
        stored_ = false;
        resetCard({});
        heading_->clear();
    }

    void loadCode(const QString& code) override {
        showStoredRecord([&] { return readShortStockCard(db(), company(), code); },
                         [this](const std::optional<QVariantMap>& found) { showFound(found); },
                         QStringLiteral("ADI"));
    }

    void saveCard() override {
        // Only the code and the name are taken from the fields. The special code and barcode shown
        // are not passed on, because saveShortStockCard derives both from the code.
        const ShortStockEntry entry{codeField()->text(), value(QStringLiteral("ADI")).toString(), stored_,
                                    loadedChangeCounter()};
        try {
            // A refusal or a database error returns early and does not clear the card; only a
            // finished save reaches startEmpty.
            if (const auto refused = saveShortStockCard(db(), company(), entry, saveMark())) {
                ctx().prompter().information(refused->message);
                focusRefusedColumn(refused->focusColumn);
                return;
            }
        } catch (const db::DbError& error) {
            tellSaveFailure(error);
            return;
        }
        startEmpty();
    }

    // A save whose commit went unanswered stored the card under the code shown: the card stands for it.
    void takeStoredRow(const QVariantMap&) override { stored_ = true; }

    void deleteCard() override {
        // The use of the code is tested twice: by this first function, and again inside
        // deleteShortStockCard with the row locked, since a document line can be added in between.
        deleteUnlessInUse({[this](const QString& code) { return stockCodeInUse(db(), company(), code); },
                           stockCodeInUseMessage(),
                           [this](const QString& code) -> std::optional<QString> {
                               const auto refused =
                                   deleteShortStockCard(db(), company(), code, loadedChangeCounter());
                               return refused ? std::optional<QString>(refused->message) : std::nullopt;
                           }});
    }

  private:
    db::Database& db() const { return code_forms::requireDatabase(ctx()); }
    QString company() const { return ctx().sirketBilgileri().SIRKOD; }

    // The heading names the card found; a new code shows none.
    void showFound(const std::optional<QVariantMap>& found) {
        // Decides what a later save may do: with a card found it may overwrite, with none an
        // existing row leads to a refusal.
        stored_ = found.has_value();
        heading_->setText(found ? found->value(QStringLiteral("ADI")).toString() : QString());
    }

    // "Barkod": the next in-house barcode goes into the card's barcode when a code is on screen.
    void proposeBarcode() {
        const QString candidate = barcodeCandidate(db(), company());
        // A null barcode first becomes 0, and that is what stays when no code is typed; with code
        // 120 on screen the candidate replaces whatever the field holds.
        if (value(QStringLiteral("BARKODU")).isNull())
            setValue(QStringLiteral("BARKODU"), 0.0);
        if (!codeField()->text().trimmed().isEmpty())
            setValue(QStringLiteral("BARKODU"), candidate.toDouble());
    }

    void buildFields() {
        heading_ = new QLabel(this);
        heading_->setObjectName(QStringLiteral("baslik"));
        // The picked row has to carry ADI for the heading, so shortStockPickList must keep it
        // among its returned columns.
        pickCodeOnF11(QString::fromLatin1(kShortStockPickListClass), [this](const QVariantMap& row) {
            heading_->setText(row.value(QStringLiteral("ADI")).toString());
        });
        limitCodeToColumn(QStringLiteral("KODU"));
        codeField()->setToolTip(QStringLiteral("Kayıtlı Malzemeleri Çağırmak İçin F11 Basınız"));
        colourOnFocus({codeField()});
        proposalLabel()->setVisible(declaration_.proposeCode);
        auto* name = new QLineEdit(this);
        code_forms::limitToColumn(name, db(), QStringLiteral("stok"), QStringLiteral("ADI"));
        name->setToolTip(QStringLiteral("Kayıt Malzemleri Çağırmak İçin F11 Basınız"));
        bind(QStringLiteral("ADI"), name);
        typeInUpperCase({name});
        auto* special = new QLineEdit(this);
        bind(QStringLiteral("OZELKODU"), special, card_form::FieldKind::Number);
        auto* barcode = new QLineEdit(this);
        bind(QStringLiteral("BARKODU"), barcode, card_form::FieldKind::Number);
        auto* propose = new QPushButton(QStringLiteral("Barkod"), this);
        propose->setObjectName(QStringLiteral("Barkod"));
        ui::connect(propose, &QPushButton::clicked, this, [this] { proposeBarcode(); });
        addFocusStep(name, Qt::Key_Return, special);
        addFocusStep(special, Qt::Key_Return, barcode);

        // The page starts without a parent; addTab hands it to the tab widget, which then owns it
        // together with the fields laid out on it.
        auto* page = new QWidget;
        auto* form = new QFormLayout(page);
        auto* codeRow = new QHBoxLayout;
        codeRow->addWidget(codeField());
        codeRow->addWidget(proposalLabel());
        codeRow->addStretch();
        form->addRow(QStringLiteral("Malzeme Kodu"), codeRow);
        form->addRow(QStringLiteral("Malzeme Adı"), name);
        form->addRow(QStringLiteral("Özel Kodu"), special);
        auto* barcodeRow = new QHBoxLayout;
        barcodeRow->addWidget(barcode);
        barcodeRow->addWidget(propose);
        form->addRow(QStringLiteral("Barkodu"), barcodeRow);
        tabs_ = new QTabWidget(this);
        tabs_->addTab(page, QStringLiteral("Malzeme Tanımı"));
        commands_ = new QWidget(this);
        ui::Column{heading_, tabs_, commands_}.attachTo(this);
    }

    void buildCommands() {
        addCommand(
            QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), Qt::Key_F2, [this] { save(); }, true)
            ->setText(QStringLiteral("Kaydet "));
        addCommand(
            QStringLiteral("Sil"), QStringLiteral("Sil"), Qt::Key_F3, [this] { remove(); }, true)
            ->setText(QStringLiteral("Kayıt Sil"));
        // Listed without an action: an item's movements are looked at in the main program.
        addCommand(
            QStringLiteral("Hareketler"), QStringLiteral("Hareketler"), Qt::Key_F4, [] {}, false, false);
        addCommand(
            QStringLiteral("Çıkış"), QStringLiteral("Cikis"), Qt::Key_Escape, [this] { close(); }, true);
        auto* row = new QHBoxLayout(commands_);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch();
        // buttons() is read after the addCommand calls, so that the commands added above are in
        // the row.
        for (QPushButton* button : buttons()) row->addWidget(button);
    }

    ShortStockCardDeclaration declaration_;
    QLabel* heading_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QWidget* commands_ = nullptr;
    // True while the card on screen stands for a row in stok; a code typed as new leaves it false.
    bool stored_ = false;
};

}  // namespace

QWidget* createShortStockCard(session::FormContext& ctx, const ShortStockCardDeclaration& declaration) {
    return new ShortStockCard(ctx, declaration);
}

void registerShortStockCard(session::FormRegistry& registry, const ShortStockCardDeclaration& declaration) {
    // The declaration is captured by value because the factory runs later, when the caller's
    // object may be gone.
    registry.registerForm(declaration.className, [declaration](session::FormContext& ctx) {
        return createShortStockCard(ctx, declaration);
    });
}

code_forms::PickListDefinition shortStockPickList() {
    code_forms::PickListDefinition d;
    d.className = QString::fromLatin1(kShortStockPickListClass);
    d.caption = QStringLiteral("Malzeme Listesi");
    d.table = QStringLiteral("stok");
    d.columns = {{"KODU", "Kodu"}, {"BARKODU", "Barkodu"}, {"ADI", "Adı"}};
    // NETAGIRLIK is returned with the choice although the list has no column for it.
    d.returned = {"KODU", "ADI", "NETAGIRLIK"};
    d.searchLabel = QStringLiteral("Aranacak Bilgi");
    d.searchKeys = stockSearchKeys();
    d.rereadOnActivate = true;
    d.escapeResult = code_forms::PickResult::No;
    d.searchInNavy = true;
    return d;
}

}  // namespace zitra::stock
