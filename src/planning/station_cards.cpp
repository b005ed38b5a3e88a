/*
 * Registers three forms that each edit one production master-data row, found by its code:
 * stations, tools and routes. A single form class serves them, and a declaration handed to it
 * supplies the table, the fields, the drop-down items and the keys. loadCode() looks the code up
 * and records in resolved_ and stored_ which code the card shows and whether its row exists.
 * Saving and deleting go by these two, so both must be kept in step with the fields. After a
 * successful save or delete the matching lists are refreshed and the card starts empty.
 */
#include "planning/station_cards.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <vector>

#include "card_form/card_editor_form.h"
#include "code_forms/code_form_parts.h"
#include "db/change_counter.h"
#include "db/db_error.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "planning/station_definitions.h"
#include "planning/station_lists.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::planning {

namespace {

using text::s;

// One field below the code. The column serves as the key in the record and as the widget's object
// name. codeFirst takes effect only on a Choice field; buildFields() does not look at it for the
// other kinds.
struct CardField {
    enum Kind { Text, Number, Choice };
    QString column;
    QString caption;
    Kind kind = Text;
    QString mask = {};
    bool codeFirst = false;  // enabled only while the code field holds a code
};

// What one of the three editors declares: the rest is the one design they share.
struct CardDeclaration {
    QString className;
    QString caption;
    const char* listClass;
    DefinitionKind kind;
    QString codeCaption;
    std::vector<CardField> fields;  // after the code, in the order Enter walks them
    // The items of a drop-down field (value and text alike), read each time the card starts a row.
    std::function<QStringList(session::FormContext&)> choices;
    bool focusCodeOnShow = false;
    bool undoKey = true;  // "Geri Al" also on F4
};

// One production master-data row called up by its code: a code found is edited, a code not found is added.
class DefinitionCard : public card_form::CardEditorForm {
  public:
    // The order of the calls matters: buildFields() creates the commands_ widget that
    // buildCommands() fills, startEmpty() needs the drop-downs bound before it gives them items,
    // and a requested code is opened last because startEmpty() would clear it again.
    DefinitionCard(session::FormContext& ctx, CardDeclaration declaration, const QVariantMap* request)
        : CardEditorForm(ctx, declaration.caption), d_(std::move(declaration)) {
        setObjectName(d_.className);
        setRecordTable(d_.kind.table);
        setSavedRow({d_.kind.table, s("SIRKOD"), {d_.kind.codeColumn}});
        buildFields();
        buildCommands();
        askOnClose([this] { return filled(); });
        startEmpty();
        if (d_.focusCodeOnShow)
            codeField()->setFocus();
        openRequestedCode(request, d_.kind.codeColumn);
    }

    // The child widgets are deleted by the QWidget destructor, after d_ and resolved_ are gone.
    // The filter is taken off here, while eventFilter() still has its members to read.
    ~DefinitionCard() override {
        for (QObject* child : findChildren<QWidget*>()) child->removeEventFilter(this);
    }

  protected:
    QString proposedCode() override { return {}; }

    // Leaves the card on no row: nothing resolved, nothing stored. The drop-down items are fetched
    // again here, so a warehouse added since the last row can be chosen.
    void startEmpty() override {
        stored_ = false;
        resolved_.clear();
        resetCard({});
        proposalLabel()->hide();
        if (d_.choices)
            for (const CardField& field : d_.fields)
                if (field.kind == CardField::Choice) {
                    std::vector<std::pair<QVariant, QString>> items;
                    for (const QString& item : d_.choices(ctx())) items.emplace_back(item, item);
                    fillChoice(field.column, items);
                }
        enableCodeFirstFields();
    }

    bool acceptsCode(const QString& code) override { return acceptsWholeNumberCode(code); }

    // With code 12 not found, a name already typed into an unsaved row stays on the card; coming
    // from stored row 5, the card turns empty instead. When 12 is found, its row replaces whatever
    // was typed.
    void loadCode(const QString& code) override {
        const std::optional<QVariantMap> found =
            findDefinition(db(), d_.kind, company(), format::parseNumber(code.trimmed()).value_or(0));
        // A new code starts an empty row, keeping only what was typed into a row not stored yet: a stored
        // row's values never pass to another code.
        const QVariantMap typed = stored_ ? QVariantMap{} : record();
        // Set only after the typed values were taken, as that choice depends on whether the
        // previous row was stored.
        stored_ = found.has_value();
        resolved_ = code.trimmed();
        showRecord(found ? *found : typed);
        focusColumn(d_.kind.nameColumn);
    }

    void saveCard() override {
        // A code still in the code field is resolved first, so a stored row of that code is the one written.
        const QString code = codeField()->text().trimmed();
        // Catches a code changed without Enter: the card shows 5, the field reads 7 and F2 is
        // pressed. Without this step the values and the stored_ flag of row 5 would be saved under
        // code 7.
        if (!code.isEmpty() && code != resolved_) {
            if (!acceptsCode(code))
                return;
            loadTypedCode();
        }
        // Read after the code is resolved, since loading may have changed the fields.
        QVariantMap row = record();
        row.insert(d_.kind.codeColumn, code);
        // The code field is reached through codeField() and the others through their column, hence
        // the two ways of setting the focus.
        if (const auto refusal = definitionSaveRefusal(d_.kind, row)) {
            ctx().prompter().information(refusal->message);
            if (refusal->column == d_.kind.codeColumn)
                codeField()->setFocus();
            else
                focusColumn(refusal->column);
            return;
        }
        row.insert(s(db::kChangeCounterColumn), loadedChangeCounter());
        std::optional<QString> refused;
        try {
            // The flag !stored_ marks the row as new. On an exception or a refusal the method
            // returns before startEmpty(), so the entries stay on the card for another try.
            refused = saveDefinition(db(), d_.kind, company(), ctx().sirketBilgileri().CompanyName, row,
                                     !stored_, saveMark());
        } catch (const db::DbError& error) {
            // A commit whose answer was lost is read back before the next write.
            tellSaveFailure(error);
            return;
        }
        if (refused) {
            ctx().prompter().information(*refused);
            codeField()->setFocus();
            return;
        }
        refreshDefinitionLists(d_.listClass);
        startEmpty();
        codeField()->setFocus();
    }

    // Goes by resolved_, the code whose row is shown, and not by the text in the code field. The
    // question is asked for an unsaved row too, although no database row is deleted then.
    void deleteCard() override {
        if (resolved_.isEmpty()) {
            ctx().prompter().information(s("Ekranda Silinecek Bilgi Yok"));
            codeField()->setFocus();
            return;
        }
        if (!ctx().prompter().confirm(s("Kaydı Silmek İstiyormusunuz  ? "), s("Dikkat")))
            return;
        // A new row not saved yet is simply dropped.
        if (stored_)
            deleteDefinition(db(), d_.kind, company(), resolved_.toDouble(), loadedChangeCounter());
        refreshDefinitionLists(d_.listClass);
        startEmpty();
        codeField()->setFocus();
    }

    // Without the flag the next save would hand over as new a row that is already in the table.
    void takeStoredRow(const QVariantMap& key) override {
        CardEditorForm::takeStoredRow(key);
        // The row that save stored is the card's own now: the next save writes over it.
        stored_ = true;
    }

    // Enter on an empty or blank code is consumed here with a message, so neither the base class
    // nor the field sees it. The handler catches everything because an exception must not escape
    // into Qt's event loop.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (watched == codeField() && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && codeField()->text().trimmed().isEmpty()) {
                ctx().prompter().information(d_.kind.emptyCodeOnEnter);
                codeField()->clear();
                codeField()->setFocus();
                return true;
            }
        }
        return CardEditorForm::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    db::Database& db() const { return code_forms::requireDatabase(ctx()); }
    QString company() const { return ctx().sirketBilgileri().SIRKOD; }
    // Decides whether closing asks a question: a code alone or a name alone does not count as
    // filled.
    bool filled() const {
        return !codeField()->text().trimmed().isEmpty() &&
               !value(d_.kind.nameColumn).toString().trimmed().isEmpty();
    }

    // Lays out the code and the declared fields, then links them in that same order for the
    // keyboard. Drop-downs are bound without items, which startEmpty() supplies.
    void buildFields() {
        codeField()->setObjectName(d_.kind.codeColumn);
        colourOnFocus({codeField()});
        auto* page = new QWidget(this);
        auto* form = new QFormLayout(page);
        form->addRow(d_.codeCaption, codeField());
        QList<QWidget*> order{codeField()};
        QList<QLineEdit*> texts;
        QList<QWidget*> choices;
        for (const CardField& field : d_.fields) {
            QWidget* widget = nullptr;
            if (field.kind == CardField::Choice) {
                widget = bindChoice(field.column, QString(), true);
                if (field.codeFirst)
                    choices << widget;
            } else {
                auto* edit = new QLineEdit(this);
                bind(field.column, edit,
                     field.kind == CardField::Number ? card_form::FieldKind::Number
                                                     : card_form::FieldKind::Text);
                if (!field.mask.isEmpty())
                    setDisplayMask(field.column, field.mask);
                if (field.kind == CardField::Text)
                    texts << edit;
                widget = edit;
            }
            widget->setObjectName(field.column);
            form->addRow(field.caption, widget);
            order << widget;
        }
        typeInUpperCase(texts);
        for (int i = 1; i < order.size(); ++i) {
            addFocusStep(order[i - 1], Qt::Key_Down, order[i]);
            // Enter on the code field gets no step here, because it has to load the code first;
            // loadCode() then moves to the name. On the tool card Enter runs name, price, working
            // method and back to the code, while Down also leads from the code to the name.
            if (i > 1 || order[i - 1] != codeField())
                addFocusStep(order[i - 1], Qt::Key_Return, order[i]);
            addFocusStep(order[i], Qt::Key_Up, order[i - 1]);
        }
        addFocusStep(order.last(), Qt::Key_Return, codeField());
        // The warehouse is chosen only once the code names the row it belongs to.
        requireCodeFirst(choices);
        commands_ = new QWidget(this);
        ui::Column{page, commands_}.attachTo(this);
    }

    void buildCommands() {
        addCommand(
            s("Kaydet"), s("Kaydet"), Qt::Key_F2, [this] { save(); }, true);
        addCommand(
            s("Sil"), s("Sil"), Qt::Key_F3, [this] { remove(); }, true);
        // An empty key sequence leaves the button without a shortcut. The command drops the
        // entries without asking.
        addCommand(
            s("Geri Al"), s("GeriAl"), d_.undoKey ? QKeySequence(Qt::Key_F4) : QKeySequence(),
            [this] {
                startEmpty();
                codeField()->setFocus();
            },
            true);
        addCommand(
            s("Çıkış"), s("Cikis"), Qt::Key_Escape, [this] { leave(); }, true);
        auto* row = new QHBoxLayout(commands_);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch();
        for (QPushButton* button : buttons()) row->addWidget(button);
    }

    // "Çıkış": an empty card closes, a filled one asks (and "Vazgeç" keeps it open), a code without a name
    // stays until "Geri Al" clears it.
    void leave() {
        // With code 12 and no name the window stays open; a name without a code passes on to
        // leaveAsking().
        if (!codeField()->text().trimmed().isEmpty() && !filled())
            return;
        leaveAsking();
    }

    CardDeclaration d_;
    QWidget* commands_ = nullptr;
    // Says whether the row of resolved_ exists in the table; it decides between adding and
    // overwriting on save, and whether a delete reaches the database.
    bool stored_ = false;
    QString resolved_;  // the code whose row the card shows; empty: none
};

// Lists the company's warehouses in code order. The name serves as the item's value as well, so
// the station row holds the warehouse name and not its code.
QStringList warehouseNames(session::FormContext& ctx) {
    QStringList names;
    for (const QVariantMap& row : code_forms::requireDatabase(ctx).rows(
             s("SELECT `ADI` FROM `ambar` WHERE `SIRKOD` = ? ORDER BY `KODU`"),
             {ctx.sirketBilgileri().SIRKOD}))
        names << row.value(s("ADI")).toString();
    return names;
}

// The values are positional: the empty braces in the warehouse field stand for its mask, so that
// the last value reaches codeFirst. The final true puts the focus on the code when the card opens.
CardDeclaration stationCard() {
    return {QString::fromLatin1(kStationCardClass),
            s("İş İstasyonları Tanımı "),
            kStationListClass,
            stationKind(),
            s("İş İstasyonu Kodu"),
            {{s("YERADI"), s("İş İstasyonu  Adı")},
             {s("UNVANI"), s("Ünvanı")},
             {s("VERGIDAIRESI"), s("Veri Dairesi")},
             {s("VERGINO"), s("Vergi No")},
             {s("SEVKADRESI"), s("Sevk Adresi")},
             {s("TELEFON"), s("Telefon ")},
             {s("FAX"), s("Fax")},
             {s("DEPOADI"), s("Depo Adı"), CardField::Choice, {}, true}},
            warehouseNames,
            true};
}

CardDeclaration toolCard() {
    return {QString::fromLatin1(kToolCardClass),
            s("Üretim Araçları Tanımı"),
            kToolListClass,
            toolKind(),
            s("Araç Kodu"),
            {{s("ARAC_ADI"), s("Araç Adı")},
             {s("BIRIM_FIYAT"), s("Birim Fiyatı"), CardField::Number, format::kFixedAmountMask},
             {s("CALISMA_USULU"), s("Çalışma Şekli"), CardField::Choice}},
            [](session::FormContext&) {
                return QStringList{s("Parça Bazında"), s("Saatlik")};
            }};
}

// Has no drop-down field, so the empty choices function makes startEmpty() skip the filling. "Geri
// Al" works by its button only.
CardDeclaration routeCard() {
    CardDeclaration d{
        QString::fromLatin1(kRouteCardClass),
        s("Üretim Rotası"),
        kRouteListClass,
        routeKind(),
        s("Rota Kodu"),
        {{s("ROTA_ACIKLAMA"), s("Rota Adı")}, {s("STANDARTSURE"), s("Süre"), CardField::Number}},
        {}};
    d.undoKey = false;
    return d;
}

// The declaration is built once here for the class name and again for each window opened, so every
// card owns its copy.
void registerCard(session::FormRegistry& registry, CardDeclaration (*declared)()) {
    registry.registerForm<QVariantMap>(
        declared().className, [declared](session::FormContext& ctx, const QVariantMap* request) -> QWidget* {
            return new DefinitionCard(ctx, declared(), request);
        });
}

}  // namespace

// A further card of this design needs its own declaration function and a line here.
void registerStationCards(session::FormRegistry& registry) {
    registerCard(registry, stationCard);
    registerCard(registry, toolCard);
    registerCard(registry, routeCard);
}

}  // namespace zitra::planning
