#include "documents/touch-retail/touch_retail_form.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>

#include "db/db_error.h"
#include "documents/family/lines_model.h"
#include "documents/touch-retail/quick_keys.h"
#include "documents/touch-retail/touch_retail_editor.h"
#include "session/form_context.h"
#include "ui/guarded.h"
#include "ui/touch_panels.h"

namespace zitra::documents {

namespace {

// A switch on one line: its title before its choices, not above them, so that it takes a key's height.
void titleBeside(QGroupBox& box) {
    const int title = box.fontMetrics().horizontalAdvance(box.title()) + 8;
    box.setStyleSheet(QStringLiteral("QGroupBox { margin-left: %1px; border: 1px solid palette(mid); "
                                     "border-radius: 3px; padding: 0px; }"
                                     "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: "
                                     "left center; padding: 0px 2px; }")
                          .arg(title));
    if (QLayout* choices = box.layout()) {
        choices->setContentsMargins(3, 0, 3, 0);
        choices->setSpacing(4);
    }
}

QLabel* labelOf(QWidget* area, QWidget* field) {
    for (QLabel* label : area->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == field)
            return label;
    return nullptr;
}

}  // namespace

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
    layOutForTheTillScreen();
    // The lines fit the grid's width: no sideways scrolling at the till. A column whose heading an even share
    // of the width would cut takes its heading's width, the others share the rest.
    QHeaderView* lineHeader = grid()->horizontalHeader();
    lineHeader->setSectionResizeMode(QHeaderView::Stretch);
    const int shown = std::max(1, lineHeader->count() - lineHeader->hiddenSectionCount());
    // The grid has about half the till's screen beside the keys.
    const int room = (screen() ? screen()->availableGeometry().width() : width()) / 2;
    for (int section = 0; section < lineHeader->count(); ++section)
        if (lineHeader->sectionSizeHint(section) > room / shown)
            lineHeader->setSectionResizeMode(section, QHeaderView::ResizeToContents);
    // The till counts no pieces on screen (the save does).
    for (const char* hidden : {"miktartoplami", "satirsayisi"})
        if (auto* counter = findChild<QLineEdit*>(QString::fromLatin1(hidden))) {
            counter->hide();
            if (auto* form = qobject_cast<QFormLayout*>(counter->parentWidget()->layout()))
                form->setRowVisible(counter, false);
        }
    if (auto* card = findChild<QLineEdit*>(QStringLiteral("Kalan")))
        ui::connect(card, &QLineEdit::editingFinished, this, [this] { showFooter(); });
    ui::applyTouchSize(*this, size);
    // The slip shows at least six lines between its header and its footer.
    grid()->setMinimumHeight(grid()->horizontalHeader()->sizeHint().height() +
                             6 * grid()->verticalHeader()->defaultSectionSize() + 2 * grid()->frameWidth());
    // The switches' titles are measured in the till's letters.
    for (const char* name : {"sc", "yzc"})
        if (auto* box = findChild<QGroupBox*>(QString::fromLatin1(name)))
            titleBeside(*box);
    // The header's fields are wide enough for the longest value each takes.
    const struct {
        const char* field;
        QString widest;
    } widths[] = {{"FISNO", QStringLiteral("00000000")},
                  {"FISTAR", QStringLiteral("00.00.0000")},
                  {"FIRKOD", QStringLiteral("000000")},
                  {"FATNO", QStringLiteral("00000000")},
                  {"FIRMAADI", ui::thirtyLetters()}};
    for (const auto& [field, widest] : widths)
        if (auto* edit = findChild<QLineEdit*>(QString::fromLatin1(field)))
            edit->setMinimumWidth(ui::widthShowing(*edit, widest));
    for (const char* name : {"Alinan", "Kalan", "FAIZTUT"})
        if (auto* edit = findChild<QLineEdit*>(QString::fromLatin1(name)))
            edit->setMinimumWidth(ui::widthShowing(*edit, QStringLiteral("99.999,99")));
    for (const char* name : {"DEPOKODU", "SATICIKODU"})
        if (auto* box = findChild<QWidget*>(QString::fromLatin1(name)))
            box->setMinimumWidth(90);
    // The account list's button needs no more than its dots and a finger's width.
    if (auto* pick = findChild<QPushButton*>(QStringLiteral("accountListButton")))
        pick->setFixedWidth(
            std::max(size.minTarget, pick->fontMetrics().horizontalAdvance(pick->text()) + 20));
    // The quick keys keep their own size.
    for (int i = 0; i < kQuickKeyCount; ++i)
        if (QPushButton* key = keys_->key(quickKeyCode(i)))
            key->setFixedSize(size.quickKey);
    showFooter();
}

void TouchRetailForm::buildPrinterSwitch() {
    auto* printer = new QGroupBox(QStringLiteral("Yazıcı Seçim"), this);
    printer->setObjectName(QStringLiteral("yzc"));
    auto* named = new QRadioButton(QStringLiteral("Seçili Yazıcı"), printer);
    named->setObjectName(QStringLiteral("yzcSecili"));
    choosePrinter_ = new QRadioButton(QStringLiteral("Seçim"), printer);
    choosePrinter_->setObjectName(QStringLiteral("yzcSecim"));
    named->setChecked(true);
    auto* row = new QHBoxLayout(printer);
    row->addWidget(named);
    row->addWidget(choosePrinter_);
}

void TouchRetailForm::layOutForTheTillScreen() {
    auto* column = qobject_cast<QBoxLayout*>(layout());
    auto* area = findChild<QWidget*>(QStringLiteral("headerArea"));
    auto* mode = findChild<QGroupBox*>(QStringLiteral("sc"));
    auto* printer = findChild<QGroupBox*>(QStringLiteral("yzc"));
    if (!column || !area || !mode || !printer)
        return;

    // The header on three lines of the slip's width: the slip's number, date, warehouse and seller; the
    // account; the account list's hint over the clock, the description and the printed number.
    const auto take = [area](const char* name) {
        return area->findChild<QWidget*>(QString::fromLatin1(name));
    };
    QWidget* accountCell = take("FIRKOD") ? take("FIRKOD")->parentWidget() : nullptr;
    if (accountCell == area)
        accountCell = take("FIRKOD");
    QWidget* hint = take("FIRKODHint");
    delete area->layout();
    auto* header = new QGridLayout(area);
    header->setContentsMargins(0, 0, 0, 0);
    header->setHorizontalSpacing(3);
    header->setVerticalSpacing(3);
    const auto place = [&](const char* name, int row, int at, int span = 1) {
        QWidget* field = take(name);
        if (!field)
            return;
        if (QLabel* label = labelOf(area, field))
            header->addWidget(label, row, at);
        header->addWidget(name == QLatin1String("FIRKOD") ? accountCell : field, row, at + 1, 1, span);
    };
    place("FISNO", 0, 0);
    place("FISTAR", 0, 2);
    place("DEPOKODU", 0, 4);
    place("SATICIKODU", 0, 6);
    place("FIRKOD", 1, 0);
    place("FIRMAADI", 1, 2, 5);
    // Under the hint the clock, the e-invoice mark and the unit hint, each a line of its own.
    auto* notes = new QVBoxLayout;
    notes->setSpacing(0);
    for (QWidget* note : {hint, take("clock"), take("eInvoiceMark"), take("unitHint")})
        if (note)
            notes->addWidget(note);
    header->addLayout(notes, 2, 0, 1, 2);
    place("ACIKLAMA", 2, 2);
    place("FATNO", 2, 4);
    for (int at : {1, 3, 5, 7}) header->setColumnStretch(at, 1);

    // Across the top: the pricing mode and the printer, and the tabs of the key pages above the keys (too
    // wide for the keys' column, they reach over the slip's).
    QTabWidget* pages = keys_->pages();
    auto* pageTabs = new QTabBar(this);
    pageTabs->setObjectName(QStringLiteral("keyPageTabs"));
    pageTabs->setExpanding(false);
    pageTabs->setUsesScrollButtons(false);
    for (int i = 0; i < pages->count(); ++i) pageTabs->addTab(pages->tabText(i));
    pages->tabBar()->hide();
    // A tab widget asks for its tab bar's height even with the bar hidden: that is held back from the keys,
    // whose panel is given the height its pages take.
    pages->setMaximumHeight(pages->sizeHint().height() - pages->tabBar()->sizeHint().height());
    ui::connect(pageTabs, &QTabBar::currentChanged, pages, &QTabWidget::setCurrentIndex);
    ui::connect(pages, &QTabWidget::currentChanged, pageTabs, &QTabBar::setCurrentIndex);
    auto* strip = new QHBoxLayout;
    strip->setSpacing(3);
    strip->addWidget(mode);
    strip->addWidget(printer);
    strip->addStretch(1);
    strip->addWidget(pageTabs, 0, Qt::AlignBottom);

    // The footer's boxes close up: their lines as near as the header's.
    if (auto* total = findChild<QLineEdit*>(QStringLiteral("Moneyedit5")))
        for (QWidget* up = total->parentWidget(); up && up != this; up = up->parentWidget())
            if (up->parentWidget() == this && up->layout()) {
                up->layout()->setContentsMargins(0, 0, 0, 0);
                for (QGroupBox* box : up->findChildren<QGroupBox*>())
                    if (QLayout* inner = box->layout())
                        inner->setContentsMargins(6, 3, 6, 3);
                for (QFormLayout* form : up->findChildren<QFormLayout*>()) form->setVerticalSpacing(3);
            }
    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    while (column->count() > 0) {
        QLayoutItem* item = column->takeAt(0);
        if (QWidget* part = item->widget()) {
            if (part == grid())
                left->addWidget(buildShortcuts());
            left->addWidget(part, part == grid() ? 1 : 0);
        } else if (QLayout* inner = item->layout()) {
            left->addLayout(inner);
        }
        delete item;
    }
    auto* side = new QVBoxLayout;
    side->setSpacing(3);
    side->addWidget(keys_);
    side->addWidget(keypad_, 1);
    auto* below = new QHBoxLayout;
    below->setSpacing(4);
    below->addLayout(left, 1);
    below->addLayout(side);
    // The till's screen leaves the window what a window manager's title bar does not take: the margins above
    // and below are kept narrow.
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(3);
    column->addLayout(strip);
    column->addLayout(below, 1);
}

bool TouchRetailForm::choosesPrinter() const {
    return choosePrinter_ && choosePrinter_->isChecked();
}

QWidget* TouchRetailForm::buildShortcuts() {
    struct Shortcut {
        EditorCommand command;
        const char* caption;
        const char* name = nullptr;  // the button's object name when it is not the command's
    };
    static constexpr Shortcut kShortcuts[] = {
        {EditorCommand::ProductPick, "ÜRÜN SEÇ"},
        {EditorCommand::NewStockCard, "STOK EKLE"},
        {EditorCommand::TillCollection, "TAHSİLAT", "collection"},
        {EditorCommand::CardCollection, "KK.TAHSİLAT"},
        {EditorCommand::Payment, "ÖDEME"},
        {EditorCommand::CardPayment, "KK.ÖDEME"},
        {EditorCommand::BalanceCheck, "BAKIYE GÖR"},
        {EditorCommand::QuickCard, " HIZLI STOK         EKLE"},
        {EditorCommand::PriceCheck, "Fiyat Gör"},
    };
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("shortcuts"));
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    int at = 0;
    for (const Shortcut& s : kShortcuts) {
        const EditorCommand command = s.command;
        auto* button = new QPushButton(QString::fromUtf8(s.caption), bar);
        button->setObjectName(s.name ? QString::fromLatin1(s.name) : commandName(command));
        button->setFocusPolicy(Qt::NoFocus);
        bool there = command == EditorCommand::ProductPick;
        for (const HandOff& handOff : editor_->profile().handOffs)
            if (handOff.command == command)
                there = ctx_.forms().isRegistered(handOff.className);
        button->setEnabled(there);
        ui::connect(button, &QPushButton::clicked, this, [this, command] { shortcut(command); });
        grid->addWidget(button, at / 5, at % 5);
        ++at;
    }
    return bar;
}

void TouchRetailForm::shortcut(EditorCommand command) {
    if (command != EditorCommand::ProductPick) {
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

void TouchRetailForm::memberCommandStep(EditorCommand command) {
    const QString& role = editor_->login().role;
    if (command == EditorCommand::SalesList && role != QLatin1String("A") && role != QLatin1String("S")) {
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
