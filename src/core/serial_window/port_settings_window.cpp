/*
 * Lets the operator edit the stored settings of an indicator's serial line and try them on a live
 * line. Showing the window fills its lists and fields from the store and starts a timer; each tick
 * takes the text the reader has gathered and shows the weight cut out with the numbers now in the
 * fields. The test button opens or closes the line, and a save writes the row and then offers a
 * further dialog. That dialog's result is held in trial_ and overrides the lists for the test line
 * until a list changes or a save succeeds.
 */
#include "serial_window/port_settings_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <memory>
#include <optional>

#include "card_form/invalid_number.h"
#include "format/number_text.h"
#include "serial/indicator_reader.h"
#include "serial_window/serial_setup_dialog.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::serial {

namespace {

// PortSettingsStore supplies the data and the variations in behaviour. Its read, portIndex,
// portValue and device functions may be left empty and are tested before use; makeLine and write
// are called without a test and have to be set.
class Tportayalari : public QWidget {
  public:
    Tportayalari(session::FormContext& context, PortSettingsStore store)
        : context_(context), store_(std::move(store)) {
        setObjectName(QStringLiteral("Tportayalari"));
        setWindowTitle(QStringLiteral("PORT OKUMA AYARLARI"));
        reader_ = std::make_unique<IndicatorReader>(
            store_.makeLine(), [this](const QString& text) { context_.prompter().error(text); });
        // The box is the text received since the last tick, which empties it.
        ui::connect(&reader_->line(), &SerialLine::received, this,
                    [this] { received_->setPlainText(reader_->received()); });
        port_ = list(QStringLiteral("Port"), store_.ports, 0);
        baud_ = list(QStringLiteral("BaudRate"), baudRateChoices(), DefaultPositions::baudRate);
        dataBits_ = list(QStringLiteral("DataBits"), dataBitsChoices(), DefaultPositions::dataBits);
        stopBits_ = list(QStringLiteral("StopBits"), stopBitsChoices(), DefaultPositions::stopBits);
        parity_ = list(QStringLiteral("Parity"), parityChoices(), DefaultPositions::parity);
        flow_ = list(QStringLiteral("FlowControl"), flowControlChoices(), DefaultPositions::flowControl);
        keep_ = number(QStringLiteral("DATABOYU"));
        start_ = number(QStringLiteral("DATABASLANGIC"));
        length_ = number(QStringLiteral("ALINACAKBILGI"));
        // The handler connected to the line above writes into this box, so it has to exist before
        // the line is opened.
        received_ = new QPlainTextEdit;
        received_->setObjectName(QStringLiteral("received"));
        received_->setReadOnly(true);
        kept_ = new QLineEdit;
        kept_->setObjectName(QStringLiteral("kept"));
        kept_->setReadOnly(true);
        weight_ = new QLineEdit;
        weight_->setObjectName(QStringLiteral("weight"));
        weight_->setReadOnly(true);
        auto* test = button(QStringLiteral("Test Et"), QStringLiteral("testButton"));
        auto* stop = button(QStringLiteral("Test Sonu"), QStringLiteral("stopButton"));
        auto* save = button(QStringLiteral("Ayarları Sakla"), QStringLiteral("saveButton"));
        ui::connect(test, &QPushButton::clicked, this, [this] { toggleTest(); });
        ui::connect(stop, &QPushButton::clicked, this, [this] { stopTest(); });
        ui::connect(save, &QPushButton::clicked, this, [this] { saveSettings(); });
        timer_.setObjectName(QStringLiteral("testTimer"));
        // The timer is a member and a child at once. Members are destroyed before the QObject base
        // deletes its children, and the timer then takes itself off that list, so it is not
        // deleted twice. As a child it can be found by its object name.
        timer_.setParent(this);
        timer_.setInterval(store_.intervalMs);
        ui::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });

        using namespace ui;
        // Both forms hold the same widgets; only the place of the flow control list differs.
        Form lists =
            store_.flowControlAfterBaudRate
                ? Form{"Port",      port_,     br, "Baud Rate", baud_,     br, "Flow Control", flow_,  br,
                       "Data Bits", dataBits_, br, "Stop Bits", stopBits_, br, "Parity",       parity_}
                : Form{"Port",      port_,     br, "Baud Rate", baud_,   br, "Data Bits",    dataBits_, br,
                       "Stop Bits", stopBits_, br, "Parity",    parity_, br, "Flow Control", flow_};
        Column{
            Row{Group(QStringLiteral("Özelikler"), {lists}),
                Form{"Gelen Bilginin \r\nKarekter Sayısı", keep_, br, "Hangi Karekterden\r\nOkunacak", start_,
                     br, "Alınancak Bilgini\r\nBoyu", length_}},
            Group(QStringLiteral("Gelen Bilgiler"), {Column{received_, kept_, weight_, Row{test, stop, st}}}),
            Row{st, save}}
            .attachTo(this);
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        // A spontaneous show comes from the window system, as when a minimized window is restored.
        // Loading the row again then would overwrite choices not yet saved.
        if (event->spontaneous())
            return;
        const PortRow row = store_.read ? store_.read() : PortRow{};
        const int port = store_.portIndex ? store_.portIndex(row.PORT) : -1;
        // A stored port that matches no entry shows as the first entry when the store asks for
        // defaults or the code is empty, else as the last: with 8 entries, position 7.
        if (port >= 0)
            port_->setCurrentIndex(port);
        else
            port_->setCurrentIndex(
                store_.unmatchedCodeShowsDefault || row.PORT.isEmpty() ? 0 : port_->count() - 1);
        choose(baud_, row.BAUDRATE);
        choose(dataBits_, row.DATABITS);
        choose(stopBits_, row.STOPBITS);
        choose(parity_, row.PARITY);
        choose(flow_, row.FLOWCONTROL);
        keep_->setText(format::formatGeneral(row.DATABOYU));
        start_->setText(format::formatGeneral(row.DATABASLANGIC));
        length_->setText(format::formatGeneral(row.ALINACAKBILGI));
        // Ticks run from the first show on, with or without an open line, until stopTest().
        timer_.start();
    }

    void closeEvent(QCloseEvent* event) override {
        // A closed window may live on as an object; without this it would keep the device occupied
        // and go on ticking.
        stopTest();
        QWidget::closeEvent(event);
    }

  private:
    QComboBox* list(const QString& name, const QStringList& entries, int defaultPosition) {
        auto* box = new QComboBox;
        box->setObjectName(name);
        box->addItems(entries);
        // Kept on the box itself, where choose() finds it when a stored code matches no entry.
        box->setProperty("defaultPosition", defaultPosition);
        // Connected after addItems(), which already moves the current index. From here on any
        // change of a list, by the operator or by showEvent(), drops the dialog's settings so that
        // the lists count again.
        ui::connect(box, &QComboBox::currentIndexChanged, this, [this] { trial_.reset(); });
        return box;
    }
    QLineEdit* number(const QString& name) {
        auto* edit = new QLineEdit;
        edit->setObjectName(name);
        // The validator limits typing only: setText() in showEvent() can still put in a stored
        // value such as 2.5. With numbersCheckedOnUse anything can be typed, and chosenRow() finds
        // the bad number.
        if (!store_.numbersCheckedOnUse)
            // Whole numbers only: the field refuses anything else as it is typed.
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edit));
        return edit;
    }
    QPushButton* button(const QString& caption, const QString& name) {
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
        return button;
    }
    // The two modes treat the same code differently. For a list of 4 entries, "02" shows the
    // default in the first mode but entry 2 in the second, and "12" shows the default in the first
    // but the last entry, 3, in the second.
    void choose(QComboBox* box, const QString& stored) const {
        if (store_.unmatchedCodeShowsDefault) {
            // Exact decimal text only ("07" names nothing).
            int at = box->property("defaultPosition").toInt();
            for (int i = 0; i < box->count(); ++i)
                if (stored == QString::number(i))
                    at = i;
            box->setCurrentIndex(at);
            return;
        }
        // An empty stored value is the first entry; one outside the list shows as the last.
        if (stored.trimmed().isEmpty()) {
            box->setCurrentIndex(0);
            return;
        }
        bool ok = false;
        // toInt() gives 0 when it fails, which is a valid position, so `ok` has to be tested too.
        const int index = stored.trimmed().toInt(&ok);
        box->setCurrentIndex(ok && index >= 0 && index < box->count() ? index : box->count() - 1);
    }

    // The row as the lists and fields show it; nullopt when a number field holds no number (told, with the
    // cursor put there, when `tell`).
    std::optional<PortRow> chosenRow(bool tell) {
        // PORT stays empty here; saveSettings() fills it in, and chosenSettings() goes by the
        // list's text instead.
        PortRow row;
        row.BAUDRATE = QString::number(baud_->currentIndex());
        row.DATABITS = QString::number(dataBits_->currentIndex());
        row.STOPBITS = QString::number(stopBits_->currentIndex());
        row.PARITY = QString::number(parity_->currentIndex());
        row.FLOWCONTROL = QString::number(flow_->currentIndex());
        struct Field {
            QLineEdit* edit;
            // A pointer to the member lets one loop check all three fields and write each into its
            // own column.
            double PortRow::*column;
            const char* caption;
        };
        const Field fields[] = {{keep_, &PortRow::DATABOYU, "Gelen Bilginin Karekter Sayısı"},
                                {start_, &PortRow::DATABASLANGIC, "Hangi Karekterden Okunacak"},
                                {length_, &PortRow::ALINACAKBILGI, "Alınancak Bilgini Boyu"}};
        for (const Field& field : fields) {
            const QString text = field.edit->text().trimmed();
            // An empty field counts as 0 and is no error.
            const std::optional<double> value = text.isEmpty() ? 0.0 : format::parseNumber(text);
            if (!value) {
                if (tell) {
                    context_.prompter().error(
                        card_form::invalidNumberMessage(QString::fromUtf8(field.caption), text));
                    field.edit->setFocus();
                }
                // The first bad field ends the check, so the operator gets one message at a time
                // and no half-filled row leaves the function.
                return std::nullopt;
            }
            row.*field.column = *value;
        }
        return row;
    }

    // What the lists show, as the line is opened with it.
    SerialSettings chosenSettings(const PortRow& chosen) const {
        PortRow row = chosen;
        // The port is named by the text shown in the list, not by a code, so ports without a
        // stored code can be tried as well.
        row.PORT.clear();
        SerialSettings settings = ApplyPortSettings(row);
        settings.comName = port_->currentText();
        return settings;
    }

    // The test line takes what the set-up dialog gave it, while the lists stay as they were chosen.
    void openTest(const PortRow& chosen) {
        // Settings from the dialog win over `chosen`: if it gave 19200 while the list shows 9600,
        // the line opens with 19200. A failed open is told through the reader's report function.
        const SerialSettings settings = trial_ ? *trial_ : chosenSettings(chosen);
        reader_->open(settings, store_.device ? store_.device(settings.comName) : settings.comName);
    }

    // Tries what the lists show, stored or not: that is what the operator wants to see working.
    void toggleTest() {
        // Stopped while the line changes, so no tick comes in between if a message runs its own
        // event loop. The restart below also gives the new state a full interval, even when the
        // open failed.
        timer_.stop();
        if (reader_->isOpen()) {
            reader_->close();
        } else if (const std::optional<PortRow> row = chosenRow(true)) {
            openTest(*row);
        }
        timer_.start();
    }

    // Stopping the timer also leaves the last reading on display, since it is the tick that clears
    // the boxes.
    void stopTest() {
        reader_->close();
        timer_.stop();
    }

    void tick() {
        kept_->clear();
        weight_->clear();
        // Asked without messages, or a half-typed number would bring up an error at every tick. A
        // bad number falls back to the window of an empty row.
        WeightWindow window = weightWindow(chosenRow(false).value_or(PortRow{}));
        window.line = store_.line;
        // take() runs on every tick, also when nothing can be read, so that old text does not pile
        // up into the next interval.
        const IndicatorReading reading = reader_->take(window);
        kept_->setText(reading.kept);
        weight_->setText(reading.text);
        received_->clear();
    }

    void saveSettings() {
        std::optional<PortRow> row = chosenRow(true);
        if (!row)
            return;
        // Noted first, because stopTest() closes the line and the answer would be lost.
        const bool testing = reader_->isOpen();
        if (!store_.saveKeepsTestRunning)
            stopTest();
        // Read again only for its PORT. With 4 stored ports and the list at position 5, the old
        // port code is written back and just the other settings change.
        const PortRow stored = store_.read ? store_.read() : PortRow{};
        // A port beyond the stored ones keeps the port that was stored.
        row->PORT = port_->currentIndex() < store_.storedPorts && store_.portValue
                        ? store_.portValue(port_->currentIndex())
                        : stored.PORT;
        // When the write fails, the set-up dialog does not follow and trial_ keeps its value; a
        // test stopped above stays stopped.
        if (!store_.write(*row))
            return;
        // Cleared before openTest(), which would otherwise reopen the line with the older trial
        // settings and not with the saved ones.
        trial_.reset();
        // A test under way goes on with what was just stored.
        if (store_.saveKeepsTestRunning && testing)
            openTest(*row);
        trySettings(chosenSettings(*row));
    }

    // The line's own set-up dialog, preset with what was stored: what is changed there is tried on the test
    // line (at once when a test is under way, else at the next "Test Et") and never stored.
    void trySettings(const SerialSettings& stored) {
        SerialSetupDialog dialog(stored, store_.ports, this);
        // On a cancel trial_ stays empty, so the line keeps to the lists.
        if (context_.dialogs().run(dialog) != QDialog::Accepted)
            return;
        trial_ = dialog.settings();
        if (reader_->isOpen()) {
            reader_->close();
            // The empty row is only a filler: trial_ was set just above, so openTest() does not
            // look at it.
            openTest(PortRow{});
        }
    }

    // Held by reference, so the context has to outlive the window.
    session::FormContext& context_;
    PortSettingsStore store_;
    std::unique_ptr<IndicatorReader> reader_;
    QComboBox* port_;
    QComboBox* baud_;
    QComboBox* dataBits_;
    QComboBox* stopBits_;
    QComboBox* parity_;
    QComboBox* flow_;
    QLineEdit* keep_;
    QLineEdit* start_;
    QLineEdit* length_;
    QPlainTextEdit* received_;
    QLineEdit* kept_;
    QLineEdit* weight_;
    QTimer timer_;
    // The settings the set-up dialog gave the test line; the lists' until a list is chosen anew.
    std::optional<SerialSettings> trial_;
};

}  // namespace

// The window is made without a parent, so it is up to the caller to give it one or delete it.
QWidget* createPortSettingsWindow(session::FormContext& context, PortSettingsStore store) {
    return new Tportayalari(context, std::move(store));
}

}  // namespace zitra::serial
