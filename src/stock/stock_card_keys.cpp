// The stock card's commands and keyboard: its menu, Enter, Up and Down through the fields, Delete and F11,
// and the group lists that follow the groups as the focus leaves them.
#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

#include "shell/pick_list_classes.h"
#include "stock/item_movements_window.h"
#include "stock/list_card_commands.h"
#include "stock/stock_card_form.h"
#include "stock/stock_card_tools.h"
#include "stock/stock_pick_list.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"

namespace zitra::stock {

namespace {

using ui::chainFields;
using ui::ChainKeys;
using ui::onKey;
using ui::showFocusInNavy;

}  // namespace

// Registers the commands first, then rebuilds the context menu from the actions they left on the
// form, so a command meant for the menu has to be added above the loop that collects them.
void StockCardForm::buildCommands() {
    addStandardCommands();
    addCommand(
        QStringLiteral("Hareketler"), QStringLiteral("Hareketler"), Qt::Key_F4, [this] { openMovements(); },
        false);
    addCommand(
        QStringLiteral("Stok Hareketlerine Grupları Bağla"), QStringLiteral("GruplariBagla"), {},
        [this] { relinkLineGroups(*ctx().database(), ctx().sirketBilgileri().SIRKOD, codeField()->text()); },
        false);
    addCommand(
        QStringLiteral("Devir Sil"), QStringLiteral("DevirSil"), {}, [this] { removeOpeningLine(); }, false);
    // Barcode labels of the card shown, four of it; a view-only card leaves it disabled like its other
    // buttons.
    addCommand(
        QStringLiteral("Barkod Yazdır"), QStringLiteral("BarkodYazdir"), {},
        [this] {
            // The label gets its code from the code field: the insert replaces whatever record()
            // holds under KODU.
            QVariantMap card = record();
            card.insert(QStringLiteral("KODU"), codeField()->text());
            using L = session::TSirketBilgileri;
            openStockLabels(ctx(), this, &L::LabelKindBarcode, &L::LabelFromStockCard, {card});
        },
        true, ctx().forms().isRegistered(kLabelScreen));
    // The context menu: "Kaydet", "Kayıt Sil", "Hareketler", the two tools and "Çıkış"; "Vazgeç" is a
    // button only.
    QList<QAction*> menu;
    // The order of the names is the order of the menu. An action is found by its object name, the
    // command name plus "Action", so "Sil" matches "SilAction"; a renamed command would drop out
    // of the menu.
    for (const char* name : {"Kaydet", "Sil", "Hareketler", "GruplariBagla", "DevirSil", "Cikis"}) {
        for (QAction* action : actions()) {
            if (action->objectName() == QString::fromLatin1(name) + QStringLiteral("Action"))
                menu.append(action);
        }
    }
    // actions() returns its list by value, so removing while looping does not disturb the
    // iteration. Taking off all actions and adding back the chosen ones sets the order and leaves
    // "Vazgeç" out.
    for (QAction* action : actions()) removeAction(action);
    addActions(menu);
    // Index 1 is "Sil" because it stands second in the name list above; a change to that list has
    // to keep this index right.
    menu[1]->setText(QStringLiteral("Kayıt Sil"));
}

// Needs the pages built beforehand: the fields are looked up by their bound column, and the group
// edits and lists are the ones buildGroupRow stored.
void StockCardForm::wireKeys() {
    const auto field = [this](const char* column) { return fieldOf(QString::fromLatin1(column)); };
    QWidget* name = field("ADI");
    // The code field is not part of the chain below; Down and Up link it with the name field on
    // their own.
    onKey(codeField(), Qt::Key_Down, [name] { name->setFocus(Qt::TabFocusReason); });
    onKey(name, Qt::Key_Up, [this] { codeField()->setFocus(Qt::TabFocusReason); });
    QList<QWidget*> order;
    // This list, not the layout, decides the path of the keys. Fields left out of it, such as
    // alternatifstok1 and STOKTIP_ADI, are passed over.
    for (const char* column :
         {"ADI", "BIRIM", "2BIRIM", "2BIRIMMIKTAR", "3BIRIM", "3BIRIMMIKTAR", "KDV", "KDVD", "OTV", "ISKONTO",
          "KRITIKSTOK", "ALISISKONTO", "BARKODU", "OZELKODU", "BEDEN_KODU"})
        order.append(field(column));
    // Each level adds its code edit and then its list, so the path runs edit 1, list 1, edit 2,
    // list 2, edit 3, list 3.
    for (int level = 0; level < 3; ++level) order << groupEdits_[level] << groupLists_[level];
    for (const char* column :
         {"URETICIKODU", "ICERIK", "ALISFIYAT", "SFIYAT1TEMP", "SFIYAT2TEMP", "SFIYAT3TEMP"})
        order.append(field(column));
    chainFields(order, ChainKeys::EnterDownUp);
    QList<QWidget*> barcodes;
    for (int i = 1; i <= 10; ++i) barcodes.append(fieldOf(QStringLiteral("BARKODU%1").arg(i)));
    chainFields(barcodes, ChainKeys::EnterWraps);
    chainFields({field("Pluno"), field("Rafomru"), field("Dara"), field("Departmankodu")},
                ChainKeys::EnterOnly);

    // Delete empties a list field at once; a unit takes its factor with it.
    for (const char* level : {"2", "3"}) {
        // For "2" the pair is 2BIRIM and 2BIRIMMIKTAR. The name is captured by value because the
        // handler runs long after this loop has ended.
        const QString unit = QString::fromLatin1(level) + QStringLiteral("BIRIM");
        onKey(fieldOf(unit), Qt::Key_Delete, [this, unit] {
            // A factor left behind would apply again as soon as another unit was chosen, since
            // unitMultiplier reads it by position and not by unit name.
            setValue(unit, QVariant());
            setValue(unit + QStringLiteral("MIKTAR"), QVariant());
        });
    }
    for (const char* column : {"BIRIM", "Departmankodu", "URETICIKODU"}) {
        const QString emptied = QString::fromLatin1(column);
        onKey(fieldOf(emptied), Qt::Key_Delete, [this, emptied] { setValue(emptied, QVariant()); });
    }
    // The supplier is an account: F11 offers the account list.
    onKey(field("URETICIKODU"), Qt::Key_F11, [this] {
        // A pick that returns no row leaves the supplier as it was; the focus goes back to the
        // field in both cases.
        if (const auto row = ctx().pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {}))
            setValue(QStringLiteral("URETICIKODU"), row->value(QStringLiteral("FIRKOD")));
        focusColumn(QStringLiteral("URETICIKODU"));
    });

    // The line edit inside an editable combo box is skipped, since its box is handled as a whole
    // in the next loop.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (!qobject_cast<QComboBox*>(edit->parentWidget()))
            showFocusInNavy(edit);
    }
    for (QComboBox* box : findChildren<QComboBox*>()) showFocusInNavy(box);
    for (QTextEdit* memo : findChildren<QTextEdit*>()) showFocusInNavy(memo);
}

// The catch covers the whole body because Qt does not support exceptions travelling through its
// event dispatch. The test of the first group list covers an activation that comes before the
// lists exist.
bool StockCardForm::event(QEvent* event) try {
    // Groups added in another window meanwhile show up in the lists.
    if (event->type() == QEvent::WindowActivate && groupLists_[0])
        refreshGroupLists();
    return CardEditorForm::event(event);
} catch (...) {
    return ui::toldHandlerError(true);
}

// The window is opened by class name alone, so the code and name are handed over through the
// shared session fields and must be set before open().
void StockCardForm::openMovements() {
    ctx().sirketBilgileri().StockCodeHandoff = codeField()->text();
    ctx().sirketBilgileri().StockNameHandoff = value(QStringLiteral("ADI")).toString();
    ctx().forms().open(QString::fromLatin1(kItemMovementsClass));
}

// Watches the fields that had this filter installed. The focus branches only add work and let the
// event go on to the base class; the F11 branches consume the key.
bool StockCardForm::eventFilter(QObject* watched, QEvent* event) try {
    // Leaving a group edit or list reopens the lists below it for the groups now shown.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // Only the first two levels have lists below them, so leaving the third refreshes nothing.
        // Opening a box's own drop-down also takes the focus, with the popup reason, and is
        // excluded above so that the list is not refilled while the user is choosing from it.
        for (int level = 0; level < 2; ++level) {
            if (watched == groupEdits_[level] || watched == groupLists_[level])
                refreshGroupLists();
        }
    }
    if (event->type() == QEvent::FocusIn && watched == fieldOf(QStringLiteral("ADI")) && scaleItem_)
        deriveScaleDefaults();
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) {
        if (watched == codeField()) {
            // The key counts as handled even when nothing is picked; the code and the loaded card
            // then stay as they are.
            if (const auto row = ctx().pickers().pick(QString::fromLatin1(kStockPickListClass), {})) {
                codeField()->setText(row->value(QStringLiteral("KODU")).toString());
                loadCode(codeField()->text());
            }
            return true;
        }
        if (watched == fieldOf(QStringLiteral("ADI"))) {
            ctx().pickers().pick(QString::fromLatin1(kStockPickListClass), {});
            return true;
        }
    }
    return CardEditorForm::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

}  // namespace zitra::stock
