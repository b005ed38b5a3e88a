/*
 * Builds the card of a service customer and the vehicle, and connects its commands to the storing,
 * deleting and numbering of the base class. Fields are created from tables of column and caption
 * and bound by column name, so records move between the form and the base as maps keyed by column.
 * A successful save or delete and a picked account all go through startEmpty, which leaves a fresh
 * card with the focus on the name. The fields must be built and bound before the first card is
 * started.
 */
#include "vehicle-service/customer_card_form.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "format/number_text.h"
#include "session/delete_question.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"
#include "ui/date_box.h"
#include "vehicle-service/vehicle_cards.h"
#include "vehicle-service/vehicle_forms.h"

namespace zitra::vehicle_service {

namespace {

// One row of the tables below: the database column a field is bound to, and the label shown beside
// it.
struct Field {
    const char* column;
    const char* caption;
};

// The contact fields in the order Enter walks them, then the vehicle fields.
constexpr Field kContactFields[] = {
    {"FIRMAADI", "Ünvanı"}, {"ADRES1", "Adres "},         {"SEMT", "Semt"},
    {"ILCE", "İlçe"},       {"SEHIR", "Şehir- İl"},       {"ULKE", "Ülke"},
    {"YETKILI", "Yetkili"}, {"TELEFON1", "Telefon"},      {"FAX", "Fax"},
    {"TELEFON2", "GSM"},    {"VERGIDAIRESI", "Vergi D."}, {"VERGINUMARASI", "Vergi No"}};
// The first entry, PLAKA, follows the last contact field in the Enter chain and has a special way
// back, see build().
constexpr Field kVehicleFields[] = {{"PLAKA", "Plaka No"}, {"SASINO", "Şasi No"},   {"OPR", "O.P.R"},
                                    {"MODEL", "Model"},    {"MOTORNO", "Motor No"}, {"BOYANO", "Boya "}};
constexpr Field kDateFields[] = {{"TRAFIKSIGORTATARIH", "Trafik Sigortası Bitiş Tarihi"},
                                 {"EGSOZEMILTARIHI", "Egzost Emisyonu Bitiş Tarihi"},
                                 {"KASKO", "Kasko Sigortası Bitiş Tarihi"}};

using text::s;

}  // namespace

CustomerCardForm::CustomerCardForm(session::FormContext& ctx)
    : NumberedCardForm(ctx, s("MÜŞTERİ KARTI"), customerTable()) {
    setObjectName(QString::fromLatin1(kCustomerCardClass));
    // Closing destroys the card, so it must be created with new, and nobody may use a pointer to
    // it after close().
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    setRecordTable(QStringLiteral("musterikarti"));
    // Comes last because it puts the focus on a field that build() creates. Called from a
    // constructor, it runs this class's version even if a derived class overrides it.
    startEmpty();
}

CustomerCardForm::~CustomerCardForm() {
    // The fields go before the frame; their last focus-out must not reach this card.
    for (QObject* child : findChildren<QWidget*>()) child->removeEventFilter(this);
}

// Creates and binds the fields, then sets up the key steps between them, then the commands and
// their buttons. The order matters: fieldOf() looks up fields bound earlier, and buttons() is read
// after the commands have been added.
void CustomerCardForm::build() {
    auto* pages = new QTabWidget(this);
    auto* contact = new QWidget;
    pages->addTab(contact, s("İletişim Bilgileri"));
    auto* form = new QFormLayout;
    // Two lists for two purposes: the chain holds the order of the key steps and also takes a date
    // field, the other holds only the line edits that get capitals and colouring.
    QList<QWidget*> chain;
    QList<QLineEdit*> texts;
    for (const Field& field : kContactFields) {
        auto* edit = new QLineEdit(this);
        bind(s(field.column), edit);
        form->addRow(s(field.caption), edit);
        chain << edit;
        texts << edit;
    }
    auto* note = new QTextEdit(this);
    bind(QStringLiteral("NOT"), note);
    form->addRow(s("Not"), note);

    auto* vehicle = new QGroupBox(s("Araç Bilgileri"), this);
    auto* vehicleForm = new QFormLayout(vehicle);
    for (const Field& field : kVehicleFields) {
        auto* edit = new QLineEdit(this);
        bind(s(field.column), edit);
        vehicleForm->addRow(s(field.caption), edit);
        chain << edit;
        texts << edit;
    }
    for (const Field& field : kDateFields) vehicleForm->addRow(s(field.caption), dateField(s(field.column)));
    // Only the first of the three dates joins the chain, so Enter steps from the last vehicle
    // field to it and no further step is added here.
    chain << fieldOf(QStringLiteral("TRAFIKSIGORTATARIH"));

    auto* pageLayout = new QHBoxLayout(contact);
    pageLayout->addLayout(form);
    pageLayout->addWidget(vehicle);

    typeLatinCapitals(texts);
    capitalsOnLeave({fieldOf(QStringLiteral("FIRMAADI")), fieldOf(QStringLiteral("YETKILI")),
                     fieldOf(QStringLiteral("SEHIR")), fieldOf(QStringLiteral("ULKE"))});
    QList<QWidget*> coloured;
    // The chassis number is left out of the colouring but keeps its place in the key chain.
    for (QLineEdit* edit : texts) {
        if (edit != fieldOf(QStringLiteral("SASINO")))
            coloured << edit;
    }
    colourOnFocus(coloured);
    QWidget* plate = fieldOf(QStringLiteral("PLAKA"));
    // Joins each neighbouring pair: Enter goes forward from every field but the last, Up goes
    // back.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        addFocusStep(chain[i], Qt::Key_Return, chain[i + 1]);
        // The first field gets no Down step, only Enter; from the second on both keys lead
        // forward.
        if (i >= 1)
            addFocusStep(chain[i], Qt::Key_Down, chain[i + 1]);
        // Up from the plate goes to TELEFON2, passing over the two tax fields that stand before it
        // in the chain. Elsewhere it goes to the previous field.
        QWidget* back = chain[i + 1] == plate ? fieldOf(QStringLiteral("TELEFON2")) : chain[i];
        addFocusStep(chain[i + 1], Qt::Key_Up, back);
    }

    addCommand(
        s("Kaydet"), QStringLiteral("Kaydet"), Qt::Key_F2, [this] { save(); }, true);
    addCommand(
        s("Sil"), QStringLiteral("Sil"), Qt::Key_F3, [this] { remove(); }, true)
        ->setText(s("Kayıt Sil"));
    addCommand(
        s("Cari Listesi"), QStringLiteral("CariListesi"), Qt::Key_F11, [this] { pickAccount(); }, true);
    QAction* cancel = addCommand(
        s("Vazgeç"), QStringLiteral("Vazgec"), {}, [this] { askAndLeave(); }, true);
    removeAction(cancel);
    // Closes without the question that askAndLeave puts.
    addCommand(
        s("Çıkış Esc"), QStringLiteral("Cikis"), Qt::Key_Escape, [this] { close(); }, true)
        ->setText(s("Çıkış"));

    savedNumber_ = new QLabel(this);
    savedNumber_->setObjectName(QStringLiteral("savedNumber"));
    auto* commands = new QHBoxLayout;
    commands->addWidget(savedNumber_);
    commands->addStretch();
    for (QPushButton* button : buttons()) commands->addWidget(button);
    auto* column = new QVBoxLayout(this);
    column->addWidget(pages);
    column->addLayout(commands);
}

void CustomerCardForm::startEmpty() {
    startFresh();
    focusColumn(QStringLiteral("FIRMAADI"));
}

void CustomerCardForm::openStored(double number) {
    showStored(number);
    focusColumn(QStringLiteral("FIRMAADI"));
}

// Without a number from storeShown() nothing was stored, and the card is not replaced by a fresh
// one. The label is set after the fresh card is started, so it shows the number just saved and not
// that of the new card.
void CustomerCardForm::saveCard() {
    const auto number = storeShown();
    if (!number)
        return;
    startEmpty();
    savedNumber_->setText(s("Kaydedilen Müşteri No: %1").arg(format::formatGeneral(*number)));
}

void CustomerCardForm::deleteCard() {
    // The order counts: nothing is deleted before the user agrees, and the card is replaced only
    // after the deletion has succeeded.
    if (session::confirmDelete(ctx().prompter()) && deleteShown())
        startEmpty();
}

// Starts a new customer from a picked account. Cancelling the list leaves the card as it is; a
// pick discards what was shown.
void CustomerCardForm::pickAccount() {
    const auto account = ctx().pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {});
    if (!account)
        return;
    // Comes before record() is read, so the account's values are laid over a fresh card and not
    // over the customer that was shown.
    startEmpty();
    QVariantMap card = record();
    const QVariantMap copied = customerFromAccount(*account);
    // Copied values replace those of the fresh card under the same column; columns the account
    // does not supply keep their fresh values.
    for (auto it = copied.cbegin(); it != copied.cend(); ++it) card.insert(it.key(), it.value());
    // Set after the copying, so the card belongs to the current company whatever the account row
    // brought along.
    card.insert(QStringLiteral("SIRKOD"), company());
    showRecord(card);
    focusColumn(QStringLiteral("FIRMAADI"));
}

// Asked every time, edited or not.
void CustomerCardForm::askAndLeave() {
    // Yes is the preselected answer and closes the card; any other answer keeps it open with its
    // entries.
    if (ctx().prompter().question(s("Yaptığınız Değişiklikler Kayıt edilmeyecek Eminmisiniz "),
                                  session::Answer::Yes | session::Answer::No, session::Answer::Yes,
                                  s("Dikkat")) == session::Answer::Yes)
        close();
}

}  // namespace zitra::vehicle_service
