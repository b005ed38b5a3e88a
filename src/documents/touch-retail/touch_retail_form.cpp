#include "documents/touch-retail/touch_retail_form.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "db/db_error.h"
#include "documents/family/lines_model.h"
#include "documents/touch-retail/quick_keys.h"
#include "documents/touch-retail/touch_retail_editor.h"
#include "session/form_context.h"
#include "ui/touch_panels.h"

namespace zitra::documents {

TouchRetailForm::TouchRetailForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                                 const session::UGFatura_& request)
    : TillPrintForm(ctx, std::move(editor), request) {
    const ui::TouchSize size;

    QStringList codes;
    for (int i = 0; i < kQuickKeyCount; ++i) codes << quickKeyCode(i);
    keys_ =
        new ui::PagedKeyPanel({QStringLiteral("ETİKETLİ  SATIŞ (1)"), QStringLiteral("ETİKETLİ  SATIŞ (2)"),
                               QStringLiteral("ETİKETLİ  SATIŞ (3)")},
                              codes, 3, 8, size, this);
    try {
        keys_->setKeyCaptions(quickKeyCaptions(editor_->database(), editor_->login().company));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    keys_->onKey([this](const QString& code) { quickKeyTouched(code); });
    keypad_ = new ui::TouchKeypad(size, this);
    buildPrinterSwitch();

    // The keys and the keypad stand beside the whole slip, the pricing mode under the header.
    if (auto* column = qobject_cast<QBoxLayout*>(layout())) {
        auto* left = new QVBoxLayout;
        while (column->count() > 0) {
            QLayoutItem* item = column->takeAt(0);
            if (QWidget* part = item->widget()) {
                if (part == grid())
                    left->addWidget(buildShortcuts());
                left->addWidget(part, part == grid() ? 1 : 0);
                if (auto* header = qobject_cast<QGridLayout*>(part->layout()))
                    if (part->objectName() == QLatin1String("headerArea"))
                        header->setHorizontalSpacing(3);
            } else if (QLayout* inner = item->layout()) {
                left->addLayout(inner);
            }
            delete item;
        }
        auto* side = new QVBoxLayout;
        side->addWidget(keys_);
        side->addWidget(keypad_, 1);
        auto* whole = new QHBoxLayout;
        whole->setContentsMargins(0, 0, 0, 0);
        whole->setSpacing(4);
        column->setContentsMargins(4, 4, 4, 4);
        whole->addLayout(left, 1);
        whole->addLayout(side);
        column->addLayout(whole);
    }
    // The lines fit the grid's width: no sideways scrolling at the till.
    grid()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The till counts no pieces on screen (the save does).
    for (const char* hidden : {"miktartoplami", "satirsayisi"})
        if (auto* counter = findChild<QLineEdit*>(QString::fromLatin1(hidden))) {
            counter->hide();
            if (auto* form = qobject_cast<QFormLayout*>(counter->parentWidget()->layout()))
                form->setRowVisible(counter, false);
        }
    if (auto* card = findChild<QLineEdit*>(QStringLiteral("Kalan")))
        connect(card, &QLineEdit::editingFinished, this, [this] { showFooter(); });
    ui::applyTouchSize(*this, size);
    // The quick keys keep their own size.
    for (int i = 0; i < kQuickKeyCount; ++i)
        if (QPushButton* key = keys_->key(quickKeyCode(i)))
            key->setFixedSize(size.quickKey);
    showFooter();
}

void TouchRetailForm::buildPrinterSwitch() {
    auto* mode = findChild<QWidget*>(QStringLiteral("sc"));
    auto* area = findChild<QWidget*>(QStringLiteral("headerArea"));
    auto* header = area ? qobject_cast<QGridLayout*>(area->layout()) : nullptr;
    if (!mode || !header)
        return;
    auto* printer = new QGroupBox(QStringLiteral("Yazıcı Seçim"), area);
    printer->setObjectName(QStringLiteral("yzc"));
    auto* named = new QRadioButton(QStringLiteral("Seçili Yazıcı"), printer);
    named->setObjectName(QStringLiteral("yzcSecili"));
    choosePrinter_ = new QRadioButton(QStringLiteral("Seçim"), printer);
    choosePrinter_->setObjectName(QStringLiteral("yzcSecim"));
    named->setChecked(true);
    auto* row = new QHBoxLayout(printer);
    row->addWidget(named);
    row->addWidget(choosePrinter_);
    row->addStretch();
    // Both choices share the row the pricing mode stands on.
    const int at = header->indexOf(mode);
    int line = 0, column = 0, lines = 1, columns = 1;
    header->getItemPosition(at, &line, &column, &lines, &columns);
    header->removeWidget(mode);
    auto* both = new QWidget(area);
    auto* pair = new QHBoxLayout(both);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->addWidget(mode);
    pair->addWidget(printer);
    header->addWidget(both, line, column, lines, columns);
}

bool TouchRetailForm::choosesPrinter() const {
    return choosePrinter_ && choosePrinter_->isChecked();
}

QWidget* TouchRetailForm::buildShortcuts() {
    struct Shortcut {
        const char* command;
        const char* caption;
        const char* name = nullptr;  // the button's object name when it is not the command's
    };
    static constexpr Shortcut kShortcuts[] = {
        {"productPick", "ÜRÜN SEÇ"},
        {"newStockCard", "STOK EKLE"},
        {"tillCollection", "TAHSİLAT", "collection"},
        {"cardCollection", "KK.TAHSİLAT"},
        {"payment", "ÖDEME"},
        {"cardPayment", "KK.ÖDEME"},
        {"balanceCheck", "BAKIYE GÖR"},
        {"quickCard", " HIZLI STOK         EKLE"},
        {"priceCheck", "Fiyat Gör"},
    };
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("shortcuts"));
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    int at = 0;
    for (const Shortcut& s : kShortcuts) {
        const QString command = QString::fromLatin1(s.command);
        auto* button = new QPushButton(QString::fromUtf8(s.caption), bar);
        button->setObjectName(s.name ? QString::fromLatin1(s.name) : command);
        button->setFocusPolicy(Qt::NoFocus);
        bool there = command == QLatin1String("productPick");
        for (const HandOff& handOff : editor_->profile().handOffs)
            if (handOff.command == command)
                there = ctx_.forms().isRegistered(handOff.className);
        button->setEnabled(there);
        connect(button, &QPushButton::clicked, this, [this, command] { shortcut(command); });
        grid->addWidget(button, at / 5, at % 5);
        ++at;
    }
    return bar;
}

void TouchRetailForm::shortcut(const QString& command) {
    if (command != QLatin1String("productPick")) {
        for (const HandOff& handOff : editor_->profile().handOffs)
            if (handOff.command == command)
                handOffStep(handOff);
        return;
    }
    if (editor_->lines().empty() || !editor_->lines().back().isEmpty("MALKODU")) {
        editor_->appendLine();
        linesModel()->reload();
    }
    codePickStep(int(editor_->lines().size()) - 1, false);
}

TouchRetailEditor& TouchRetailForm::touch() {
    return static_cast<TouchRetailEditor&>(*editor_);
}

void TouchRetailForm::commitOpenCell() {
    // The keys take no focus: the cell's editor still has it. Leaving it finishes the cell as a tap on the
    // grid would.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != grid() && grid()->isAncestorOf(focused)) {
        grid()->setFocus();
        QApplication::processEvents();
    }
}

void TouchRetailForm::quickKeyTouched(const QString& code) {
    ctx_.sirketBilgileri().TouchKeyCode = code;
    commitOpenCell();
    if (editor_->lines().empty()) {
        editor_->appendLine();
        linesModel()->reload();
    }
    int row =
        grid()->currentIndex().isValid() ? grid()->currentIndex().row() : int(editor_->lines().size()) - 1;
    row = std::clamp(row, 0, int(editor_->lines().size()) - 1);
    DocumentEditor::LineResult result = DocumentEditor::LineResult::Untouched;
    try {
        result = touch().quickKey(row, code);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    if (result != DocumentEditor::LineResult::Updated)
        return;
    // The next touch or scan goes on a fresh line.
    int next = row + 1;
    if (next >= int(editor_->lines().size()))
        next = editor_->appendLine();
    linesModel()->reload();
    showFooter();
    grid()->setCurrentIndex(
        linesModel()->index(next, linesModel()->columnOf(editor_->profile().entryColumn)));
    grid()->setFocus();
}

void TouchRetailForm::memberCommandStep(const QString& command) {
    const QString& role = editor_->login().role;
    if (command == QLatin1String("salesList") && role != QLatin1String("A") && role != QLatin1String("S")) {
        ctx_.prompter().warning(QStringLiteral("Kayıt Görüntüleme Yetkiniz Yok"));
        return;
    }
    TillPrintForm::memberCommandStep(command);
}

void TouchRetailForm::slipRevert() {
    const CommandServices services{ctx_.prompter(), ctx_.clock().now(),
                                   [this](const QString& name) { return ctx_.forms().isRegistered(name); }};
    const CommandResult result = linesClearCommand(touch(), services);
    if (!result.done()) {
        if (!result.message.isEmpty())
            ctx_.prompter().warning(result.message);
        return;
    }
    linesModel()->reload();
    showFooter();
    if (editor_->header().num("FIRKOD") != 0)
        grid()->setFocus();
}

}  // namespace zitra::documents
