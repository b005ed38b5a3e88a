// The editor's footer: totals, discounts, expenses and the account's figures, with the document discounts
// and the VAT mode that compute every line again.
#include <algorithm>
#include <array>
#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "card_form/invalid_number.h"
#include "card_form/number_keys.h"
#include "db/db_error.h"
#include "documents/family/document_discounts.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/document_editor_form_parts.h"
#include "documents/family/document_figures.h"
#include "documents/family/figure_box.h"
#include "documents/family/lines_model.h"
#include "documents/family/vat_mode.h"
#include "format/display_mask.h"
#include "format/figure_text.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::documents {

using form_parts::kAmountMask;

namespace {

// The mask for the seven discount sums showFooter writes. It is a default: a footerMasks entry the
// profile keeps under a box's name takes its place in setFooterValue.
const QString kDiscountMask = QStringLiteral("###,##0.##0");

}  // namespace

// Boxes are made first, then laid out, and hidden or renamed last, because the last loops look for
// the labels and group frames that the layouts create. The methods below reach a box by its name
// in footer_, so a box's object name is also its key.
QWidget* DocumentEditorForm::buildFooter() {
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("documentFooter"));
    // A box is read-only unless asked for otherwise, and goes into footer_ as soon as it is made.
    // A box hidden later stays in the map, so showFooter can go on writing to it.
    const auto field = [this, footer](const QString& name, bool editable = false) {
        auto* edit = new QLineEdit(footer);
        edit->setObjectName(name);
        edit->setReadOnly(!editable);
        edit->setAlignment(Qt::AlignRight);
        keepFigureWhole(edit);
        footer_.insert(name, edit);
        return edit;
    };
    auto* expense1 = field(QStringLiteral("m1"), true);
    auto* expense2 = field(QStringLiteral("m2"), true);
    auto* expense3 = field(QStringLiteral("m3"), true);
    int expenseNo = 0;
    for (QLineEdit* expense : {expense1, expense2, expense3}) {
        // The counter gives the captions Masraf 1 to Masraf 3, the same ones expenseStep builds as
        // n + 1 for its own warning.
        card_form::installNumberKeys(expense, ctx_.prompter(), QStringLiteral("Masraf %1").arg(++expenseNo));
        // This signal can come on Enter as well as on losing the focus, so one entry may run the
        // step twice. The comparison with the amount already held keeps the second run from
        // marking a change.
        ui::connect(expense, &QLineEdit::editingFinished, this, [this, expense] { expenseStep(expense); });
    }
    auto* percent = field(QStringLiteral("DBEdit11"), true);
    auto* invoiceDiscount = field(QStringLiteral("DBEdit5"), true);
    card_form::installNumberKeys(percent, ctx_.prompter(), QStringLiteral("İskonto Oranı"));
    card_form::installNumberKeys(invoiceDiscount, ctx_.prompter(), QStringLiteral("Fatura Altı İskonto"));
    // Enter passes true, which refreshes the lines and sends the cursor to the grid even if
    // nothing changed. Leaving passes false, so the cursor stays where the user is taking it.
    ui::onEnter(percent, [this] { generalPercentStep(true); });
    ui::onLeave(percent, [this] { generalPercentStep(false); });
    ui::onEnter(invoiceDiscount, [this] { invoiceDiscountStep(true); });
    ui::onLeave(invoiceDiscount, [this] { invoiceDiscountStep(false); });
    // The arrows only move the cursor. The amount typed is taken up by the leave step, which the
    // focus going to the grid sets off.
    for (Qt::Key arrow : {Qt::Key_Up, Qt::Key_Down})
        ui::onKey(invoiceDiscount, arrow, [this] { moveFocusTo(QString::fromLatin1(kToGrid)); });
    sideMark_ = new QLabel(footer);
    sideMark_->setObjectName(QStringLiteral("sideMark"));
    riskWarning_ = new QLabel(footer);
    riskWarning_->setObjectName(QStringLiteral("riskWarning"));
    // The header's fields that stand in the footer (the e-invoice number and state), in a box of their own.
    auto* headerBox = new QGroupBox(footer);
    headerBox->setObjectName(QStringLiteral("footerHeaderFields"));
    auto* headerForm = new QFormLayout(headerBox);
    for (const HeaderField& f : editor_->profile().headerFields)
        if (f.inFooter) {
            QWidget* widget = headerFieldWidget(f, headerBox);
            // Not every header field's widget is a line edit, so the cast decides first. Only a
            // number field in a line edit is treated like the footer's own figure boxes.
            if (auto* figure = qobject_cast<QLineEdit*>(widget); figure && f.kind == FieldKind::Number)
                keepFigureWhole(figure);
            headerForm->addRow(f.label, widget);
        }
    headerBox->setVisible(headerForm->rowCount() > 0);
    wireHeaderKeys(true);
    // The document's profit, for a member that shows it: its figures stand hidden until the box is ticked.
    auto* profitBox = new QGroupBox(footer);
    profitBox->setObjectName(QStringLiteral("footerProfit"));
    auto* profitShown = new QCheckBox(QStringLiteral("KAR"), profitBox);
    profitShown->setObjectName(QStringLiteral("CB_KAR"));
    auto* profitFigures = new QWidget(profitBox);
    auto* profitForm = new QFormLayout(profitFigures);
    profitForm->addRow(QStringLiteral("Toplam KAR"), field(QStringLiteral("CurrencyEdit7")));
    profitForm->addRow(QStringLiteral("KAR %"), field(QStringLiteral("CurrencyEdit8")));
    ui::Column{profitShown, profitFigures}.attachTo(profitBox);
    // The check box starts unticked and sends no signal for that, so the starting state has to be
    // set by hand to agree with it.
    profitFigures->hide();
    ui::connect(profitShown, &QCheckBox::toggled, profitFigures, [this, profitFigures](bool shown) {
        profitFigures->setVisible(shown);
        // Grid columns marked as following the box appear and vanish with the figures. The profile
        // knows them by field, so the model translates the field into its column number first.
        for (const GridColumn& column : editor_->profile().gridColumns)
            if (column.followsProfitBox)
                grid()->setColumnHidden(linesModel()->columnOf(column.field), !shown);
        showFooter();
    });
    // A profile naming no profit column hides the whole box, yet its two figure boxes exist and
    // stay in footer_.
    profitBox->setVisible(!editor_->profile().footerProfitColumn.isEmpty());
    // The calls to field inside these descriptions make and register the boxes. Taking a row out
    // therefore also takes its name out of footer_, and setFooterValue then passes over that
    // figure without complaint.
    const ui::Group totals{"",
                           {ui::Form{"İskonto Oranı",
                                     percent,
                                     ui::br,
                                     "Toplam Tutar",
                                     field("Moneyedit1"),
                                     ui::br,
                                     "Toplam İskonto",
                                     field("Moneyedit2"),
                                     ui::br,
                                     "KDV'siz Tutar",
                                     field("Moneyedit3"),
                                     ui::br,
                                     "ÖTV Tutarı",
                                     field("otvtop"),
                                     ui::br,
                                     "KDV Tutarı",
                                     field("Moneyedit4"),
                                     ui::br,
                                     "Net Tutarı",
                                     field("Moneyedit5"),
                                     ui::br,
                                     "Döviz Tutarı",
                                     field("t2")}}};
    const ui::Group discounts{"",
                              {ui::Form{"Cari iskonto Tutarı    (isk1)",
                                        field("CurrencyEdit1"),
                                        ui::br,
                                        "Ürün İskonto Tutarı       (isk2)",
                                        field("CurrencyEdit2"),
                                        ui::br,
                                        "Kullanıcı iskonto Tutarı (isk3)",
                                        field("CurrencyEdit3"),
                                        ui::br,
                                        "Kullanıcı iskonto Tutarı (isk4)",
                                        field("CurrencyEdit5"),
                                        ui::br,
                                        "Kullanıcı iskonto Tutarı (isk5)",
                                        field("CurrencyEdit6"),
                                        ui::br,
                                        "Satır iskonto  (Genel isk)",
                                        field("CurrencyEdit4"),
                                        ui::br,
                                        "İskonto Toplamı",
                                        field("isk"),
                                        ui::br,
                                        "Fatura Altı İskonto",
                                        invoiceDiscount}}};
    const ui::Group expenses{
        "", {ui::Form{"Masraf 1", expense1, ui::br, "Masraf 2", expense2, ui::br, "Masraf 3", expense3}}};
    // showFooter writes none of the boxes in this group, so computing the totals again leaves the
    // account's figures as they are.
    const ui::Group account{
        "Cari Hesap Durumu",
        {ui::Form{"Risk Limiti", field("RiskLimiti"), ui::br, "Cari Bakiyesi",
                  ui::Row{field("CariBakiyesi"), sideMark_}, ui::br, "Senet Bakiye", field("SenetBakiye"),
                  ui::br, "Çek Bakiyesi", field("CekBakiyesi"), ui::br, "Rirsk Bakiyesi",
                  field("RiskBakiyesi"), ui::br, riskWarning_}}};
    const QStringList& hidden = editor_->profile().hiddenFooter;
    // These names repeat the boxes of the discounts group above and must be kept in step with it.
    // A box added there but not here would not count when the layout is chosen.
    const QStringList discountBoxes{"CurrencyEdit1", "CurrencyEdit2", "CurrencyEdit3", "CurrencyEdit4",
                                    "CurrencyEdit5", "CurrencyEdit6", "isk",           "DBEdit5"};
    // One discount box left in sight is enough for the stacked layout: with seven of the eight
    // hidden it still applies, with all eight hidden the single row is taken. That row includes
    // the discounts group too, whose frame the last loop then hides.
    const bool discountsShown =
        std::any_of(discountBoxes.begin(), discountBoxes.end(),
                    [&hidden](const QString& name) { return !hidden.contains(name); });
    // With the discounts beside them, the groups side by side would leave the figure boxes too narrow for a
    // figure of fourteen digits within 1024 pixels: the header's footer fields go under the totals, the
    // expenses over the account's figures and the profit. A footer without the discounts keeps them in one
    // row (the till's, whose touch-sized fields would not fit the screen's height stacked).
    if (discountsShown)
        ui::Row{ui::Column{totals, headerBox, ui::st}, discounts,
                ui::Column{expenses, account, profitBox, ui::st}}
            .attachTo(footer);
    else
        ui::Row{totals, discounts, expenses, account, headerBox, profitBox}.attachTo(footer);
    // A name the footer does not have gives a null pointer and is skipped, so a profile may list a
    // box that was never made.
    for (const QString& name : editor_->profile().hiddenFooter) {
        QLineEdit* edit = footer_.value(name);
        if (!edit)
            continue;
        // The box does not know which form it lies in, so all of them are asked. A form that does
        // not hold the box answers null. Without this the label would stay behind alone.
        for (QFormLayout* form : footer->findChildren<QFormLayout*>())
            if (QWidget* label = form->labelForField(edit))
                label->hide();
        edit->hide();
    }
    // Captions from the profile replace the ones built above, by the same search through the
    // forms. The box keeps its name, so the code that fills it is not affected.
    for (auto it = editor_->profile().footerLabels.begin(); it != editor_->profile().footerLabels.end();
         ++it) {
        QLineEdit* edit = footer_.value(it.key());
        if (!edit)
            continue;
        for (QFormLayout* form : footer->findChildren<QFormLayout*>())
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(edit)))
                label->setText(it.value());
    }
    // A group left with none of its figures shown is no empty frame on the screen.
    for (QGroupBox* group : footer->findChildren<QGroupBox*>()) {
        // The check for an empty list matters because all_of is true for no elements, and a group
        // holding no line edit at all would be hidden. isHidden is asked rather than isVisible,
        // since nothing is visible yet while the footer is being built.
        const auto edits = group->findChildren<QLineEdit*>();
        if (!edits.isEmpty() &&
            std::all_of(edits.begin(), edits.end(), [](const QLineEdit* e) { return e->isHidden(); }))
            group->hide();
    }
    return footer;
}

// The profile's mask for the box wins over the one passed in. A name without a box is ignored, so
// callers need not know which boxes a footer has.
void DocumentEditorForm::setFooterValue(const QString& name, double value, const QString& mask) {
    if (QLineEdit* edit = footer_.value(name))
        edit->setText(format::formatMask(value, editor_->profile().footerMasks.value(name, mask)));
}

// Fills the two discount boxes the user types in, which showFooter leaves alone so that a
// recomputation does not overwrite an entry. A column without a value shows as blank, while a
// stored zero goes through formatFigure.
void DocumentEditorForm::showDocumentDiscounts() {
    const DocRow& header = editor_->header();
    if (QLineEdit* percent = footer_.value(QStringLiteral("DBEdit11")))
        percent->setText(header.isEmpty("ISKORN") ? QString() : format::formatFigure(header.num("ISKORN")));
    if (QLineEdit* amount = footer_.value(QStringLiteral("DBEdit5")))
        amount->setText(header.isEmpty("GENISKTUT") ? QString()
                                                    : format::formatFigure(header.num("GENISKTUT")));
}

// Takes one expense box into the editor. It does nothing while a document is being shown or the
// window is closing, when the focus moves without the user having entered anything.
void DocumentEditorForm::expenseStep(QLineEdit* field) {
    if (showing_ || closing_)
        return;
    // The table ties box names to the editor's own amounts by pointer, so the assignment below
    // changes the document directly.
    Expenses& expenses = editor_->expenses();
    const std::array<std::pair<const char*, double*>, 3> expenseFields{
        {{"m1", &expenses.first}, {"m2", &expenses.second}, {"m3", &expenses.third}}};
    for (std::size_t n = 0; n < expenseFields.size(); ++n) {
        if (footer_.value(QString::fromLatin1(expenseFields[n].first)) != field)
            continue;
        double& expense = *expenseFields[n].second;
        const QString text = field->text().trimmed();
        // A blank box means zero, so clearing an expense of 50 stores 0 and marks the document
        // changed.
        const std::optional<double> amount = text.isEmpty() ? 0.0 : format::parseNumber(text);
        if (!amount) {
            // The box goes back to the last amount accepted, blank for zero. The text was copied
            // beforehand, so the warning still quotes what was typed.
            field->setText(expense == 0 ? QString() : format::formatFigure(expense));
            ctx_.prompter().warning(
                card_form::invalidNumberMessage(QStringLiteral("Masraf %1").arg(n + 1), text));
            field->setFocus();
            return;
        }
        // Typing 50 over a held 50 leaves the document unmarked, and closing then has no question
        // to ask on its account.
        if (expense != *amount) {
            expense = *amount;
            editor_->markChanged();
        }
    }
    showFooter();
}

// Called once the lines hold their new amounts: the grid is read again, then the totals, and the
// cursor moves last.
void DocumentEditorForm::linesRecomputed(bool toGrid) {
    lines_->reload();
    showFooter();
    if (toGrid)
        moveFocusTo(QString::fromLatin1(kToGrid));
}

// False means the entry was refused: the text stays in the box with the cursor on it, and
// finishFocusedField passes the answer on to stop the command. While showing or closing it answers
// true, so nothing is held up. The percent is applied before entered is looked at, so Enter
// applies it too and then refreshes even without a change.
bool DocumentEditorForm::generalPercentStep(bool entered) {
    if (showing_ || closing_)
        return true;
    QLineEdit* field = footer_.value(QStringLiteral("DBEdit11"));
    const PercentEntry entry = percentEntry(field->text());
    if (!entry.valid) {
        ctx_.prompter().warning(
            card_form::invalidNumberMessage(QStringLiteral("İskonto Oranı"), field->text()));
        field->setFocus();
        return false;
    }
    // With this setting 12 passes and 12.5 is refused, because cutting off its fraction gives 12.
    // An entry without a percent skips the test.
    if (editor_->profile().wholeGeneralPercent && entry.percent &&
        *entry.percent != std::trunc(*entry.percent)) {
        ctx_.prompter().warning(QStringLiteral("İskonto Oranı Tam Sayı Olmalıdır"));
        field->setFocus();
        return false;
    }
    // Enter runs it, and so does the focus leaving for the grid right after: the second run changes nothing.
    if (applyGeneralPercent(*editor_, entry.percent) || entered)
        linesRecomputed(entered);
    return true;
}

// Works as generalPercentStep does, with an amount instead of a rate, and gives its answer the
// same meaning.
bool DocumentEditorForm::invoiceDiscountStep(bool entered) {
    if (showing_ || closing_)
        return true;
    QLineEdit* field = footer_.value(QStringLiteral("DBEdit5"));
    const QString text = field->text().trimmed();
    // Blank counts as zero here, so clearing the box spreads a discount of 0 over the lines rather
    // than leaving the old one standing.
    const std::optional<double> amount = text.isEmpty() ? 0.0 : format::parseNumber(text);
    if (!amount) {
        ctx_.prompter().warning(card_form::invalidNumberMessage(QStringLiteral("Fatura Altı İskonto"), text));
        field->setFocus();
        return false;
    }
    // The spreading stands first in the condition so that it runs on leaving and on Enter alike.
    // On leaving, the grid and totals are refreshed only if it reports a change.
    if (spreadInvoiceDiscount(*editor_, *amount) || entered)
        linesRecomputed(entered);
    return true;
}

// A discount typed and saved or printed at once, its box neither entered nor left, still counts; one that is
// no number stops the command. So does a header field of the footer.
bool DocumentEditorForm::finishFocusedField() {
    // The focus is asked of the whole application, so it may lie in another window. Then there is
    // nothing here to finish and the command may go on.
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        return true;
    // False is passed because this is no Enter: the entry is applied, but the cursor is not sent
    // to the grid in the middle of a command.
    if (focused == footer_.value(QStringLiteral("DBEdit11")))
        return generalPercentStep(false);
    if (focused == footer_.value(QStringLiteral("DBEdit5")))
        return invoiceDiscountStep(false);
    // A footer field of the header is stored directly, and its own answer decides whether the
    // command goes on.
    for (const HeaderField& field : editor_->profile().headerFields)
        if (field.inFooter && focused == headerWidgets_.value(field.column))
            return storeHeaderField(field);
    // The lines' grid and the editors inside it are kept out of the focus round trip below.
    if (grid() && (focused == grid() || grid()->isAncestorOf(focused)))
        return true;
    // Any other field (the header's, a member's own) typed into since it was shown runs its leave steps as if
    // the user had moved on; one that sends the cursor back refused what is typed there. A field only visited
    // is left alone: its leave steps would redo what showing the document did.
    auto* edit = qobject_cast<QLineEdit*>(focused);
    // The typing in an editable combo box is recorded by its inner line edit. One that cannot be
    // edited has none, so it counts as not typed in.
    if (auto* box = qobject_cast<QComboBox*>(focused))
        edit = box->lineEdit();
    auto* memo = qobject_cast<QPlainTextEdit*>(focused);
    const bool typed = (edit && edit->isModified()) || (memo && memo->document()->isModified());
    if (!typed)
        return true;
    // Dropping the focus is what sets off the field's leave steps. They run before the next line,
    // which can therefore tell from the cursor whether the field took it back.
    focused->clearFocus();
    if (QApplication::focusWidget() == focused)
        return false;
    // Without clearing the mark, the next command would take the same text for a new entry and run
    // the leave steps again.
    if (edit)
        edit->setModified(false);
    if (memo)
        memo->document()->setModified(false);
    // The cursor returns to the field so that the user goes on typing where the command was given.
    focused->setFocus(Qt::OtherFocusReason);
    return true;
}

// Changes the document over to the VAT mode chosen in the header. A database error is told and
// ends the step before anything on screen is refreshed, and an unchanged mode leaves the cursor
// where it is.
void DocumentEditorForm::vatModeStep() {
    if (showing_ || closing_)
        return;
    bool switched = false;
    try {
        switched = switchVatMode(*editor_, headerText(QString::fromLatin1(kVatModeColumn)));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    if (switched)
        linesRecomputed(true);
}

// Computes the totals anew from the editor at each call and keeps none of them, so it may be
// called after any change, as the expense step, the line recomputation and the profit box do.
void DocumentEditorForm::showFooter() {
    const FooterTotals t = editor_->totalsCalc();
    setFooterValue("CurrencyEdit1", t.discountSums[0], kDiscountMask);
    setFooterValue("CurrencyEdit2", t.discountSums[1], kDiscountMask);
    setFooterValue("CurrencyEdit3", t.discountSums[2], kDiscountMask);
    // Box numbers and discount numbers part here: the fourth and fifth sums, at indexes 3 and 4,
    // go to CurrencyEdit5 and CurrencyEdit6, because CurrencyEdit4 holds the general discount's
    // share.
    setFooterValue("CurrencyEdit5", t.discountSums[3], kDiscountMask);
    setFooterValue("CurrencyEdit6", t.discountSums[4], kDiscountMask);
    setFooterValue("CurrencyEdit4", t.generalShareSum, kDiscountMask);
    setFooterValue("isk", t.totalDiscount, kDiscountMask);
    setFooterValue("Moneyedit1", t.gross, kAmountMask);
    // The same total as in the isk box, shown a second time among the amounts and under their
    // mask.
    setFooterValue("Moneyedit2", t.totalDiscount, kAmountMask);
    setFooterValue("Moneyedit3", t.net, kAmountMask);
    setFooterValue("otvtop", t.specialTax, kAmountMask);
    setFooterValue("Moneyedit4", t.vat, kAmountMask);
    setFooterValue("Moneyedit5", t.grandTotal, kAmountMask);
    // The currency becomes part of the mask: USD gives ",0.00 USD". A profile mask for t2 replaces
    // all of it, the currency included.
    const QString currency = editor_->header().text("DOVIZTURU");
    // The currency total the save stores, of the total as stored.
    setFooterValue(
        "t2", documentFigures(t, editor_->expenses(), editor_->profile().figuresAtTwoDecimals).currencyTotal,
        currency.isEmpty() ? kAmountMask : QStringLiteral(",0.00 ") + currency);
    if (const auto profit = editor_->footerProfit()) {
        setFooterValue("CurrencyEdit7", profit->profit, kAmountMask);
        if (profit->percent)
            setFooterValue("CurrencyEdit8", *profit->percent, kAmountMask);
    }
}

}  // namespace zitra::documents
