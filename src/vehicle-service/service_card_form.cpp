/*
 * Builds the service card as three tab pages whose fields are bound to record columns, and decides
 * how the card is started, stored and deleted through the frame it derives from. The constructor
 * has a fixed order: pages, commands, key and capital rules that look fields up by name, and last
 * an empty record. Some columns have a field on two pages, and twin keeps such pairs equal. Flags
 * and states are not bound, so their clicks write to the record with setValue and shown() sets
 * them back from it. Typing in a labour amount recomputes the total through keepTotal.
 */
#include "vehicle-service/service_card_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "db/db_error.h"
#include "session/delete_question.h"
#include "text/source_text.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "vehicle-service/vehicle_cards.h"
#include "vehicle-service/vehicle_forms.h"

namespace zitra::vehicle_service {

namespace {

using text::s;

// Reads the literals as UTF-8, because the helper is used for captions with Turkish letters as
// well as for column names. The order is kept: flagGroup pairs two such lists by index, and chain
// walks one from front to back.
QStringList names(std::initializer_list<const char*> list) {
    QStringList all;
    for (const char* name : list) all << QString::fromUtf8(name);
    return all;
}

// Holds two pointers to string literals and nothing else, which lets tables of it be constexpr.
// The column doubles as the name under which the field is bound.
struct ServiceField {
    const char* column;
    const char* caption;
};

// One table drives three things: the note fields of the intake page, the capitals on leaving, and
// the end of that page's key order. MKB_NOT has to stay last, because it is given no key steps and
// an entry placed after it could not be reached from it by Enter.
constexpr ServiceField kCheckNotes[] = {{"SK_MKB_GENELBAKIM", "GENEL BAKIM"},
                                        {"MKB_MOTOR", "MOTOR"},
                                        {"MKB_SANSIMAN", "ŞANZIMAN"},
                                        {"MKB_ONDUZEN", "ÖN DÜZEN"},
                                        {"MKB_ARKDADUZEN", "ARKA DÜZEN"},
                                        {"MKB_FRENLER", "FRENLER"},
                                        {"MKB_ELEKTRIKSISTEMI", "ELEKTRIK SİSTEMİ"},
                                        {"MKB_KLIMAKALORIFER", "KILIMA/KALORİFER"},
                                        {"MKB_KAROSER", "KAROSÖR"},
                                        {"MKB_GIDER", "DİĞER"},
                                        {"MKB_NOT", "NOT (AÇIKLAMA)"}};

// Matched by index with labourColumns(). The loop in buildReportPage runs over the columns, so
// that list may not be longer than the nine captions here, and a change of order in one has to be
// made in the other.
constexpr const char* kLabourCaptions[] = {"Doğrultma",       "Boya",     "Mekanik",
                                           "Döşeme",          "Cam",      "Klima Gazı",
                                           "Ön Düzen-Balans", "Elektrik", "Kurtarıcı"};

// The total is a column of its own in the record: keepTotal writes it, and its field on the report
// page is read-only.
const QString kTotal = QStringLiteral("EKP_HE_TOPLAMISCILIK");

}  // namespace

// The steps below depend on their order. The key, colour and capital rules find their widgets
// through the finished pages, so a field added after them would miss them.
ServiceCardForm::ServiceCardForm(session::FormContext& ctx)
    : NumberedCardForm(ctx, s("SERVİS KARTI"), serviceCardTable()) {
    setObjectName(QString::fromLatin1(kServiceCardClass));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    // The intake page is built before the order page, because twin, called while the order page is
    // built, takes the first field of a shared column from fieldOf and needs it to exist.
    pages->addTab(buildIntakePage(), s("SERVİS KARTI"));
    pages->addTab(buildOrderPage(), s("SERVİS İŞ EMRİ  KABUL  FORMU"));
    pages->addTab(buildReportPage(), s("HASAR VE EKSPERTİZ RAPORU"));
    setRecordTable(QStringLiteral("serviskarti"));

    addCommand(
        s("Kaydet"), QStringLiteral("Kaydet"), Qt::Key_F2, [this] { save(); }, true);
    addCommand(
        s("Sil"), QStringLiteral("Sil"), Qt::Key_F3, [this] { remove(); }, true)
        ->setText(s("Kayıt Sil"));
    addCommand(
        s("Çıkış Esc"), QStringLiteral("Cikis"), Qt::Key_Escape, [this] { close(); }, true)
        ->setText(s("Çıkış"));
    auto* commands = new QHBoxLayout;
    commands->addStretch();
    // Read after the three addCommand calls, so that the row holds the buttons of all three; the
    // stretch before them pushes them to the right.
    for (QPushButton* button : buttons()) commands->addWidget(button);
    auto* column = new QVBoxLayout(this);
    column->addWidget(pages);
    column->addLayout(commands);

    // Single-line fields take a to z as capitals as they are typed; the check notes take any letters.
    QList<QLineEdit*> typed;
    QList<QWidget*> coloured;
    // The search goes through all levels of children, so it reaches the fields on every page and
    // also the line edit inside the editable "Sigorta Durumu" box. The code field, fields with an
    // input mask and read-only fields are left out of both lists.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (edit == codeField() || !edit->inputMask().isEmpty() || edit->isReadOnly())
            continue;
        coloured << edit;
        // Tests for the text anywhere in the name, not at its start, because the first note is
        // called SK_MKB_GENELBAKIM while the others begin with MKB_. The notes are still coloured
        // on focus.
        if (!edit->objectName().contains(QLatin1String("MKB_")))
            typed << edit;
    }
    // Amount fields are taken out of the capitals list but remain in the coloured one. A column
    // whose field is no line edit would give a null pointer here, which matches nothing in the
    // list.
    for (const QString& number : labourColumns() + QStringList{QStringLiteral("SK_TAHHASARTUTARI")})
        typed.removeAll(qobject_cast<QLineEdit*>(fieldOf(number)));
    typeLatinCapitals(typed);
    colourOnFocus(coloured);

    QList<QWidget*> leaving;
    for (const char* name : {"SK_ARACIGETIREN",
                             "SK_EMANET",
                             "SK_DOSYANO",
                             "SK_SIGORTASIRKETI",
                             "SK_HASARTURU",
                             "SK_POLICENO",
                             "SK_ISLEMTURU",
                             "SK_EKSPERADI",
                             "SK_EKSPERTELEFONU",
                             "SK_EKSPERCEPTEL",
                             "EKP_TEKNISYENNO",
                             "EKP_DANISMAN",
                             "FIRMAADI",
                             "ADRES1",
                             "SEHIR",
                             "TELEFON1",
                             "VERGIDAIRESI",
                             "VERGINUMARASI",
                             "PLAKA",
                             "MODEL",
                             "SASINO",
                             "MOTORNO",
                             "BOYANO",
                             "SK_SIGORTASIRKETI_2",
                             "SK_ACENTE",
                             "SK_DOSYANO_2",
                             "SK_EKSPERADI_2",
                             "SK_EKSPERTELEFONU_2"})
        leaving << findChild<QWidget*>(QString::fromLatin1(name));
    // The check notes, left out of capitals while typing, are added here and so do go to
    // capitalsOnLeave. The names above are looked up with findChild, which gives null for a
    // misspelt one, so each must match an object name exactly.
    for (const ServiceField& note : kCheckNotes) leaving << fieldOf(QString::fromLatin1(note.column));
    capitalsOnLeave(leaving);

    // The intake page: Enter and Down go on, Up goes back; "Tarih" and "Sigorta Durumu" answer Enter only,
    // "Hasar Tarihi" and the last note no key.
    QStringList intake = names(
        {"SK_GIRISTARIHI", "SK_SAAT", "SK_ARACIGETIREN", "SK_KM", "SK_YAKIT", "SK_EMANET", "SK_SIGORTATIPI",
         "SK_DOSYANO", "SK_SIGORTASIRKETI", "SK_HASARTURU", "SK_POLICENO", "SK_HASARTARIHI", "SK_IHBARTARIHI",
         "SK_TAHHASARTUTARI", "SK_ISLEMTURU", "SK_EKSPERADI", "SK_EKSPERTELEFONU", "SK_EKSPERCEPTEL"});
    // The eleven notes follow the eighteen fields above, so the way on from SK_EKSPERCEPTEL leads
    // to SK_MKB_GENELBAKIM. The fields for the estimated finish and the next visit are not in the
    // list and get no steps here.
    for (const ServiceField& note : kCheckNotes) intake << QString::fromLatin1(note.column);
    const QStringList enterOnly = names({"SK_GIRISTARIHI", "SK_SIGORTATIPI"});
    const QStringList noKey = names({"SK_HASARTARIHI", "MKB_NOT"});
    // Steps are set from the field the key is pressed in. SK_SAAT at index 1 gets Enter and Down
    // to SK_ARACIGETIREN and Up to SK_GIRISTARIHI, while SK_GIRISTARIHI itself gets Enter alone. A
    // field in noKey can still be entered: Enter in SK_POLICENO leads to SK_HASARTARIHI, and Up in
    // SK_IHBARTARIHI leads back to it.
    for (int i = 0; i < intake.size(); ++i) {
        QWidget* here = findChild<QWidget*>(intake[i]);
        if (noKey.contains(intake[i]))
            continue;
        if (i + 1 < intake.size())
            addFocusStep(here, Qt::Key_Return, findChild<QWidget*>(intake[i + 1]));
        if (enterOnly.contains(intake[i]))
            continue;
        if (i + 1 < intake.size())
            addFocusStep(here, Qt::Key_Down, findChild<QWidget*>(intake[i + 1]));
        if (i > 0)
            addFocusStep(here, Qt::Key_Up, findChild<QWidget*>(intake[i - 1]));
    }
    // The order page uses the names ending in _2 for columns that also stand on the intake page;
    // with the plain name the focus would jump to a field on the other tab. The payment and
    // equipment boxes are not part of this order.
    chain(names({"IDNO",
                 "SK_GIRISTARIHI_2",
                 "SK_SAAT_2",
                 "EKP_TAHMINITES_TARIHI",
                 "EKP_TEKNISYENNO",
                 "EKP_DANISMAN",
                 "FIRMAADI",
                 "ADRES1",
                 "SEHIR",
                 "TELEFON1",
                 "VERGIDAIRESI",
                 "VERGINUMARASI",
                 "PLAKA",
                 "MODEL",
                 "SASINO",
                 "MOTORNO",
                 "BOYANO",
                 "EKP_TRAFIGECIKISTARIHI",
                 "SK_SIGORTASIRKETI_2",
                 "SK_ACENTE",
                 "SK_DOSYANO_2",
                 "SK_EKSPERADI_2",
                 "SK_EKSPERTELEFONU_2",
                 "EKP_EKSPERGELISTARIHI"}),
          true);
    // Comes last, since showing a record needs the fields to be bound and the lists of flags and
    // states to be filled.
    startEmpty();
}

// The QWidget destructor deletes the children after this body, when the ServiceCardForm part no
// longer exists. The search covers all levels, and Qt ignores the removal for a widget on which
// the filter was never installed, so no list of filtered fields has to be kept.
ServiceCardForm::~ServiceCardForm() {
    // The fields go before the frame; their last focus-out must not reach this card.
    for (QObject* child : findChildren<QWidget*>()) child->removeEventFilter(this);
}

// Links each name with the one after it. For A, B, C, Enter goes from A to B and from B to C; with
// upDown set, Down does the same and Up goes from C to B and from B to A. The last name gets no
// step onward, and a list with fewer than two names sets none. Every name has to belong to an
// existing child.
void ServiceCardForm::chain(const QStringList& order, bool upDown) {
    for (int i = 0; i + 1 < order.size(); ++i) {
        QWidget* here = findChild<QWidget*>(order[i]);
        QWidget* next = findChild<QWidget*>(order[i + 1]);
        addFocusStep(here, Qt::Key_Return, next);
        if (upDown) {
            addFocusStep(here, Qt::Key_Down, next);
            addFocusStep(next, Qt::Key_Up, here);
        }
    }
}

// A second field of a column shown on another page: both always show the same text.
void ServiceCardForm::twin(const QString& column, QWidget* second) {
    // Both fields have to be line edits; for another kind of widget the cast gives null and there
    // is nothing to connect.
    auto* first = qobject_cast<QLineEdit*>(fieldOf(column));
    auto* other = qobject_cast<QLineEdit*>(second);
    // textChanged also fires when a program sets the text, so a record being shown reaches both
    // fields as typing does. The comparison ends the echo: "ABC" typed in the first is set in the
    // second, whose signal finds the first already at "ABC" and stops. Without it setText would
    // also move the cursor of the field being typed in to its end.
    ui::connect(first, &QLineEdit::textChanged, other, [other](const QString& text) {
        if (other->text() != text)
            other->setText(text);
    });
    ui::connect(other, &QLineEdit::textChanged, first, [first](const QString& text) {
        if (first->text() != text)
            first->setText(text);
    });
}

// The page is returned without a parent and becomes owned when the constructor adds it as a tab.
// The group boxes start as children of the card and move to the page once its row layout takes
// them.
QWidget* ServiceCardForm::buildIntakePage() {
    auto* page = new QWidget;
    auto* intake = new QGroupBox(this);
    auto* intakeForm = new QFormLayout(intake);
    intakeForm->addRow(s("Tarih"), dateField(QStringLiteral("SK_GIRISTARIHI")));
    intakeForm->addRow(s("Saat"), timeField(QStringLiteral("SK_SAAT")));
    for (const ServiceField& field :
         {ServiceField{"SK_ARACIGETIREN", "Servise Getiren"}, ServiceField{"SK_KM", "KM"},
          ServiceField{"SK_YAKIT", "Yakıt"}, ServiceField{"SK_EMANET", "Emanet"}}) {
        auto* edit = new QLineEdit(this);
        bind(QString::fromLatin1(field.column), edit);
        intakeForm->addRow(s(field.caption), edit);
    }
    auto* finish = new QGroupBox(s("Tahmini Bitiş"), this);
    auto* finishForm = new QFormLayout(finish);
    finishForm->addRow(s("Tarih"), dateField(QStringLiteral("SK_TAHMINIBITISTARIHI")));
    finishForm->addRow(s("Saat"), timeField(QStringLiteral("SK_TAHMINIBITISSAATI")));
    intakeForm->addRow(finish);
    auto* next = new QGroupBox(s("Sonraki  Geliş"), this);
    auto* nextForm = new QFormLayout(next);
    auto* nextKm = new QLineEdit(this);
    bind(QStringLiteral("SK_SONRAKIGELISKM"), nextKm);
    nextForm->addRow(s("Km.'si"), nextKm);
    intakeForm->addRow(next);

    auto* insurance = new QGroupBox(s("Sigorta Durumu"), this);
    auto* insuranceForm = new QFormLayout(insurance);
    auto* kind = new QComboBox(this);
    // Being editable, the box accepts other text than the three entries.
    kind->setEditable(true);
    kind->addItems({s("Yok"), s("Trafik"), s("Kasko")});
    // Adding entries to an empty box makes the first one current. Going back to -1 keeps a new
    // card from showing "Yok" for an insurance state nobody chose.
    kind->setCurrentIndex(-1);
    bind(QStringLiteral("SK_SIGORTATIPI"), kind);
    insuranceForm->addRow(s("Sigorta Durumu"), kind);
    for (const ServiceField& field :
         {ServiceField{"SK_DOSYANO", "Dosya No"}, ServiceField{"SK_SIGORTASIRKETI", "Sigorta Şirketi"},
          ServiceField{"SK_HASARTURU", "Hasar Türü"}, ServiceField{"SK_POLICENO", "Poliçe No"}}) {
        auto* edit = new QLineEdit(this);
        bind(QString::fromLatin1(field.column), edit);
        insuranceForm->addRow(s(field.caption), edit);
    }
    insuranceForm->addRow(s("Hasar Tarihi"), dateField(QStringLiteral("SK_HASARTARIHI")));
    insuranceForm->addRow(s("İhbar Tarihi"), dateField(QStringLiteral("SK_IHBARTARIHI")));
    auto* amount = new QLineEdit(this);
    bind(QStringLiteral("SK_TAHHASARTUTARI"), amount, card_form::FieldKind::Number);
    insuranceForm->addRow(s("Tah.Hasar Tutarı"), amount);
    auto* job = new QLineEdit(this);
    bind(QStringLiteral("SK_ISLEMTURU"), job);
    insuranceForm->addRow(s("İşlem Türü"), job);
    auto* expert = new QGroupBox(s("Eksper Bilgileri"), this);
    auto* expertForm = new QFormLayout(expert);
    for (const ServiceField& field :
         {ServiceField{"SK_EKSPERADI", "Eksper Adı"}, ServiceField{"SK_EKSPERTELEFONU", "Telefon"},
          ServiceField{"SK_EKSPERCEPTEL", "GSM"}}) {
        auto* edit = new QLineEdit(this);
        bind(QString::fromLatin1(field.column), edit);
        expertForm->addRow(s(field.caption), edit);
    }
    insuranceForm->addRow(expert);

    auto* notes = new QGroupBox(s("Notlar"), this);
    auto* notesForm = new QFormLayout(notes);
    for (const ServiceField& note : kCheckNotes) {
        auto* edit = new QLineEdit(this);
        bind(QString::fromLatin1(note.column), edit);
        notesForm->addRow(s(note.caption), edit);
    }
    notesForm->addRow(stateChoice(s("Dosya Durumu"), QStringLiteral("SK_DOSYADURUMU")));
    notesForm->addRow(stateChoice(s("İş Emri Durumu"), QStringLiteral("SK_ISEMRIDURUMU")));

    auto* row = new QHBoxLayout(page);
    row->addWidget(intake);
    row->addWidget(insurance);
    row->addWidget(notes);
    return page;
}

// Builds two radio buttons whose caption is also the value stored: a click on "Kapandı" writes
// that very text to the column. shown() compares captions with stored values, so a changed caption
// would no longer match records already saved. The object names use plain letters instead, as in
// SK_DOSYADURUMU_Kapandi.
QWidget* ServiceCardForm::stateChoice(const QString& caption, const QString& column) {
    auto* box = new QGroupBox(caption, this);
    auto* row = new QHBoxLayout(box);
    auto* buttons = new QButtonGroup(box);
    for (const QString& state : {s("Açık"), s("Kapandı")}) {
        auto* button = new QRadioButton(state, box);
        button->setObjectName(column + QLatin1Char('_') +
                              (state == s("Açık") ? QStringLiteral("Acik") : QStringLiteral("Kapandi")));
        buttons->addButton(button);
        row->addWidget(button);
        // clicked is not emitted by setChecked, so shown() can set the buttons for a loaded record
        // without writing to it.
        ui::connect(button, &QRadioButton::clicked, this, [this, column, state] { setValue(column, state); });
    }
    // Kept so that shown() can find the buttons belonging to the column; the group itself is owned
    // by its box.
    states_.append({column, buttons});
    return box;
}

// Pairs columns with captions by index, so captions has to be at least as long as columns. The
// column name also becomes the object name of its box.
QWidget* ServiceCardForm::flagGroup(const QString& caption, const QStringList& columns,
                                    const QStringList& captions) {
    auto* box = new QGroupBox(caption, this);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < columns.size(); ++i) {
        auto* check = new QCheckBox(captions[i], box);
        check->setObjectName(columns[i]);
        // Fills rows of three from the left: index 7 lands in row 2, column 1, counted from 0.
        grid->addWidget(check, i / 3, i % 3);
        const QString column = columns[i];
        // Only a tick the user gives or takes writes the flag; an untouched box leaves its column empty.
        ui::connect(check, &QCheckBox::clicked, this, [this, column](bool on) {
            setValue(column, on ? QStringLiteral("Var") : QStringLiteral("Yok"));
        });
        flags_.append({column, check});
    }
    return box;
}

// Puts two tabs inside the page, one with six groups in a grid and one with the long texts.
// Columns that the intake page already shows are bound here to a second field and then joined with
// twin.
QWidget* ServiceCardForm::buildOrderPage() {
    auto* page = new QWidget;
    auto* inner = new QTabWidget(page);
    auto* payment = new QWidget;
    inner->addTab(payment, s("Ödeme Şekli"));
    auto* complaints = new QWidget;
    inner->addTab(complaints, s("ŞİKAYET VE İSTEKLER"));
    (new QVBoxLayout(page))->addWidget(inner);

    // Returns the box together with its form layout, as the fields are added to the form now and
    // the box is placed in the grid at the end.
    auto group = [this](const QString& caption) {
        auto* box = new QGroupBox(caption, this);
        return std::pair{box, new QFormLayout(box)};
    };
    auto [general, generalForm] = group(s("Genel Bilgiler"));
    auto* number = new QLineEdit(this);
    // The number can be read but not typed over, and being read-only also keeps the field out of
    // the colour and capitals lists of the constructor.
    number->setReadOnly(true);
    bind(QStringLiteral("IDNO"), number, card_form::FieldKind::Number);
    generalForm->addRow(s("İş Emri No"), number);
    QLineEdit* date = dateField(QStringLiteral("SK_GIRISTARIHI"));
    // The second field of the date gets its own object name, because the constructor looks fields
    // up by name and has to tell this one from the field on the intake page. The time below is
    // renamed for the same reason.
    date->setObjectName(QStringLiteral("SK_GIRISTARIHI_2"));
    generalForm->addRow(s("Geliş Tarihi"), date);
    QLineEdit* time = timeField(QStringLiteral("SK_SAAT"));
    time->setObjectName(QStringLiteral("SK_SAAT_2"));
    generalForm->addRow(s("Geliş Saati"), time);
    generalForm->addRow(s("Tah.Tes.Tarihi"), dateField(QStringLiteral("EKP_TAHMINITES_TARIHI")));

    // The optional name is for a second field of a column already shown elsewhere and is set
    // before bind. The edit is returned so that the call to twin can take it directly.
    auto addLine = [this](QFormLayout* form, const char* column, const char* caption,
                          const char* name = nullptr) {
        auto* edit = new QLineEdit(this);
        if (name)
            edit->setObjectName(QString::fromLatin1(name));
        bind(QString::fromLatin1(column), edit);
        form->addRow(s(caption), edit);
        return edit;
    };
    addLine(generalForm, "EKP_TEKNISYENNO", "Teknisyen Adı");
    addLine(generalForm, "EKP_DANISMAN", "Danışman");

    auto [customer, customerForm] = group(s("Müşteri Bilgileri"));
    for (const ServiceField& field :
         {ServiceField{"FIRMAADI", "Adı Soyadı"}, ServiceField{"ADRES1", "Adresi"},
          ServiceField{"SEHIR", "Şehir"}, ServiceField{"TELEFON1", "Telefon"},
          ServiceField{"VERGIDAIRESI", "Vergi Dairesi"}, ServiceField{"VERGINUMARASI", "Vergi No"}})
        addLine(customerForm, field.column, field.caption);
    auto [vehicle, vehicleForm] = group(s("Araç Bilgileri"));
    for (const ServiceField& field : {ServiceField{"PLAKA", "Plaka No"}, ServiceField{"MODEL", "Marka Model"},
                                      ServiceField{"SASINO", "Şasi No"}, ServiceField{"MOTORNO", "Motor No"},
                                      ServiceField{"BOYANO", "Renk"}})
        addLine(vehicleForm, field.column, field.caption);
    vehicleForm->addRow(s("T.Çıkış Tarihi"), dateField(QStringLiteral("EKP_TRAFIGECIKISTARIHI")));

    QWidget* paymentBoxes = flagGroup(
        s("Ödeme Şekli"), names({"EKP_NAKIT", "EKP_VISA", "EKP_CARI", "EKP_KASKO", "EKP_TARFIK", "EKP_OZEL"}),
        names({"Nakit", "Visa", "Cari", "Kasko", "Trafik", "Özel"}));
    QWidget* equipment =
        flagGroup(s("Araçta Bulunan Özelikler"),
                  names({"EKP_AIRBAG", "EKP_CDCALAR", "EKP_MERKEZIKILIT", "EKP_TEL_TESISAT", "EKP_ALARM",
                         "EKP_DERIDOSEME", "EKP_IMMB", "EKP_KURTARICI", "EKP_ISTETME", "EKP_ABS",
                         "EKP_TRIPTONIK", "EKP_OTOVITES", "EKP_LPG", "EKP_KLIMA", "EKP_SONROF",
                         "EKP_RADYOTEYP", "EKP_ENEGELDONANIM", "EKP_CAKMAK"}),
                  names({"Airbag", "CD Çalar", "Merkezi Kilit", "Tel.Tesisatı", "Alarım", "Deri Döşeme",
                         "İmmb", "Kurtarıcı", "İstetme", "Abs", "Triptonik Vites", "Otomatik Vites", "Lpg",
                         "Klima", "Sunroof", "Radyo-Teyp", "Engeliler İçin Donanım", "Çakmak"}));

    auto [insurer, insurerForm] = group(s("Sigorta Şirketi"));
    twin(QStringLiteral("SK_SIGORTASIRKETI"),
         addLine(insurerForm, "SK_SIGORTASIRKETI", "Sigorta Şirketi", "SK_SIGORTASIRKETI_2"));
    // SK_ACENTE has its single field here, unlike its neighbours in this group, and so needs no
    // twin.
    addLine(insurerForm, "SK_ACENTE", "Acente");
    twin(QStringLiteral("SK_DOSYANO"), addLine(insurerForm, "SK_DOSYANO", "Dosya", "SK_DOSYANO_2"));
    twin(QStringLiteral("SK_EKSPERADI"),
         addLine(insurerForm, "SK_EKSPERADI", "Eskper Adı", "SK_EKSPERADI_2"));
    twin(QStringLiteral("SK_EKSPERTELEFONU"),
         addLine(insurerForm, "SK_EKSPERTELEFONU", "Eskper Tel.", "SK_EKSPERTELEFONU_2"));
    insurerForm->addRow(s("Eskper  Gel.Tar."), dateField(QStringLiteral("EKP_EKSPERGELISTARIHI")));
    // Date and time were created at the top of the page; joining them here completes the six pairs
    // shared with the intake page.
    twin(QStringLiteral("SK_GIRISTARIHI"), date);
    twin(QStringLiteral("SK_SAAT"), time);

    auto* grid = new QGridLayout(payment);
    grid->addWidget(general, 0, 0);
    grid->addWidget(customer, 0, 1);
    grid->addWidget(vehicle, 0, 2);
    grid->addWidget(paymentBoxes, 1, 0);
    grid->addWidget(equipment, 1, 1);
    grid->addWidget(insurer, 1, 2);

    auto* memos = new QFormLayout(complaints);
    for (const ServiceField& field :
         {ServiceField{"EKP_SI_ARACHASARDURUMU", "Araç Hasar Durumu"},
          ServiceField{"EKP_SI_MUSTERISIKAYETI", "Müşteri Bildirimi Ve Şikayetler"},
          ServiceField{"EKP_SI_OZELISTEK", "Özel İstekler"}}) {
        // These are text edits, not line edits, so the constructor's search for line edits passes
        // them by and none of the capitals or colour rules set there apply.
        auto* memo = new QTextEdit(this);
        bind(QString::fromLatin1(field.column), memo);
        memos->addRow(s(field.caption), memo);
    }
    return page;
}

QWidget* ServiceCardForm::buildReportPage() {
    auto* page = new QWidget;
    auto* memos = new QFormLayout;
    for (const ServiceField& field : {ServiceField{"EKP_HE_YAPILACAKISLEMLER", "Yapılacak İşlemler"},
                                      ServiceField{"EKP_HE_DEGISEMYEDEKPARCALAR", "Değişen Yedek Parçalar"},
                                      ServiceField{"EKP_HE_NOTLAR", "Notlar"}}) {
        auto* memo = new QTextEdit(this);
        bind(QString::fromLatin1(field.column), memo);
        memos->addRow(s(field.caption), memo);
    }
    auto* labour = new QGroupBox(s("İşçilikler"), this);
    auto* labourForm = new QFormLayout(labour);
    // The index ties column, field and caption together, so the order of labourColumns() is also
    // the order on the page.
    for (int i = 0; i < labourColumns().size(); ++i) {
        auto* edit = new QLineEdit(this);
        bind(labourColumns()[i], edit, card_form::FieldKind::Number);
        labourForm->addRow(s(kLabourCaptions[i]), edit);
        // textEdited comes from the user's typing and not from setText. Showing a stored card
        // therefore does not recompute its total.
        ui::connect(edit, &QLineEdit::textEdited, this, [this] { keepTotal(); });
    }
    auto* total = new QLineEdit(this);
    total->setReadOnly(true);
    // Bound like the amounts, so the total is shown and stored as an ordinary number column,
    // although the user cannot type in it.
    bind(kTotal, total, card_form::FieldKind::Number);
    labourForm->addRow(s("Toplam"), total);
    auto* row = new QHBoxLayout(page);
    row->addLayout(memos);
    row->addWidget(labour);
    return page;
}

// The total follows every change of a labour amount; a stored total stays until one changes.
void ServiceCardForm::keepTotal() {
    // Adds up all labour amounts anew each time instead of applying the difference, so overwriting
    // or clearing an amount cannot leave a remainder in the total.
    setValue(kTotal, labourTotal(record()));
}

// The boxes and buttons the frame does not bind show the record's flags and states.
void ServiceCardForm::shown(const QVariantMap& record) {
    // Just the text "Var" ticks a box. "Yok" and an empty column both show as unticked, and
    // showing them does not change which of the two is stored.
    for (const Flag& flag : flags_)
        flag.box->setChecked(record.value(flag.column).toString() == QLatin1String("Var"));
    for (const State& state : states_) {
        // An exclusive group does not let its checked button be unchecked. If the card before had
        // "Açık" and this one has no state, "Açık" would stay marked; with the rule lifted both
        // buttons can go off. It is restored after the loop so that a click again leaves one
        // choice.
        state.buttons->setExclusive(false);
        const QString stored = record.value(state.column).toString();
        for (QAbstractButton* button : state.buttons->buttons()) button->setChecked(button->text() == stored);
        state.buttons->setExclusive(true);
    }
}

// Starts a record with no preset values; the constructor, a successful save and a successful
// delete all end up here.
void ServiceCardForm::startEmpty() {
    startFresh();
}

// Starts a new card already filled from the customer's record. If no such customer is found the
// method returns at once, without a message, and both the card and the focus stay as they were.
void ServiceCardForm::startForCustomer(double customer) {
    try {
        const auto row = readCustomer(db(), company(), customer);
        if (!row)
            return;
        QVariantMap fresh = serviceCardOfCustomer(*row);
        const QDateTime now = ctx().clock().now();
        fresh.insert(QStringLiteral("SK_GIRISTARIHI"), ctx().clock().today());
        // Rebuilds the time from hour and minute, so that seconds are dropped: 14:37:52 becomes
        // 14:37:00. The column value then equals what a time typed without seconds would give.
        fresh.insert(QStringLiteral("SK_SAAT"), QTime(now.time().hour(), now.time().minute()));
        startFresh(fresh);
    } catch (const db::DbError& error) {
        ctx().prompter().error(error.message());
    }
    // Reached after a filled card and also after a reported database error. The date is already
    // set, so work goes on at the time.
    focusColumn(QStringLiteral("SK_SAAT"));
}

// Shows the stored card of the given number and puts the focus on the time field, whatever the
// outcome of the reading.
void ServiceCardForm::openStored(double number) {
    showStored(number);
    focusColumn(QStringLiteral("SK_SAAT"));
}

// The record is checked as it stands in the fields before anything is written. A refusal is shown
// as information and leaves the entries in place to be corrected.
void ServiceCardForm::saveCard() {
    if (const auto refusal = serviceCardRefusal(shownRecord())) {
        ctx().prompter().information(*refusal);
        return;
    }
    // The card is emptied for the next entry only when storing succeeded; otherwise what was typed
    // stays on the screen.
    if (storeShown())
        startEmpty();
}

void ServiceCardForm::deleteCard() {
    // The order matters: the question comes first, and the short circuit means deleteShown runs
    // only after a yes. A no, or a deletion that did not happen, leaves the card as shown.
    if (!session::confirmDelete(ctx().prompter()) || !deleteShown())
        return;
    startEmpty();
    focusColumn(QStringLiteral("SK_SAAT"));
}

}  // namespace zitra::vehicle_service
