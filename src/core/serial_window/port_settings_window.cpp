#include "serial_window/port_settings_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <memory>

#include "format/number_text.h"
#include "serial/indicator_reader.h"
#include "ui/layout_builder.h"

namespace zitra::serial {

namespace {

class Tportayalari : public QWidget {
  public:
    Tportayalari(session::FormContext& context, PortSettingsStore store)
        : context_(context), store_(std::move(store)) {
        setObjectName(QStringLiteral("Tportayalari"));
        setWindowTitle(QStringLiteral("PORT OKUMA AYARLARI"));
        reader_ = std::make_unique<IndicatorReader>(
            store_.makeLine(), [this](const QString& text) { context_.prompter().error(text); });
        port_ = list(QStringLiteral("Port"), store_.ports);
        baud_ = list(QStringLiteral("BaudRate"), baudRateChoices());
        dataBits_ = list(QStringLiteral("DataBits"), dataBitsChoices());
        stopBits_ = list(QStringLiteral("StopBits"), stopBitsChoices());
        parity_ = list(QStringLiteral("Parity"), parityChoices());
        flow_ = list(QStringLiteral("FlowControl"), flowControlChoices());
        keep_ = number(QStringLiteral("DATABOYU"));
        start_ = number(QStringLiteral("DATABASLANGIC"));
        length_ = number(QStringLiteral("ALINACAKBILGI"));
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
        connect(test, &QPushButton::clicked, this, [this] { toggleTest(); });
        connect(stop, &QPushButton::clicked, this, [this] { stopTest(); });
        connect(save, &QPushButton::clicked, this, [this] { saveSettings(); });
        timer_.setInterval(store_.intervalMs);
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });

        using namespace ui;
        Column{
            Row{Group(QStringLiteral("Özelikler"),
                      {Form{"Port", port_, br, "Baud Rate", baud_, br, "Data Bits", dataBits_, br,
                            "Stop Bits", stopBits_, br, "Parity", parity_, br, "Flow Control", flow_}}),
                Form{"Gelen Bilginin \r\nKarekter Sayısı", keep_, br, "Hangi Karekterden\r\nOkunacak", start_,
                     br, "Alınancak Bilgini\r\nBoyu", length_}},
            Group(QStringLiteral("Gelen Bilgiler"), {Column{received_, kept_, weight_, Row{test, stop, st}}}),
            Row{st, save}}
            .attachTo(this);
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (event->spontaneous())
            return;
        const PortRow row = store_.read ? store_.read() : PortRow{};
        const int port = store_.portIndex ? store_.portIndex(row.PORT) : -1;
        port_->setCurrentIndex(port >= 0 ? port : (row.PORT.isEmpty() ? 0 : port_->count() - 1));
        choose(baud_, row.BAUDRATE);
        choose(dataBits_, row.DATABITS);
        choose(stopBits_, row.STOPBITS);
        choose(parity_, row.PARITY);
        choose(flow_, row.FLOWCONTROL);
        keep_->setText(format::formatGeneral(row.DATABOYU));
        start_->setText(format::formatGeneral(row.DATABASLANGIC));
        length_->setText(format::formatGeneral(row.ALINACAKBILGI));
        timer_.start();
    }

    void closeEvent(QCloseEvent* event) override {
        stopTest();
        QWidget::closeEvent(event);
    }

  private:
    QComboBox* list(const QString& name, const QStringList& entries) {
        auto* box = new QComboBox;
        box->setObjectName(name);
        box->addItems(entries);
        return box;
    }
    QLineEdit* number(const QString& name) {
        auto* edit = new QLineEdit;
        edit->setObjectName(name);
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
    // An empty stored value is the first entry; one outside the list shows as the last.
    static void choose(QComboBox* box, const QString& stored) {
        if (stored.trimmed().isEmpty()) {
            box->setCurrentIndex(0);
            return;
        }
        bool ok = false;
        const int index = stored.trimmed().toInt(&ok);
        box->setCurrentIndex(ok && index >= 0 && index < box->count() ? index : box->count() - 1);
    }

    PortRow chosenRow() const {
        PortRow row;
        row.BAUDRATE = QString::number(baud_->currentIndex());
        row.DATABITS = QString::number(dataBits_->currentIndex());
        row.STOPBITS = QString::number(stopBits_->currentIndex());
        row.PARITY = QString::number(parity_->currentIndex());
        row.FLOWCONTROL = QString::number(flow_->currentIndex());
        row.DATABOYU = format::parseNumber(keep_->text()).value_or(0);
        row.DATABASLANGIC = format::parseNumber(start_->text()).value_or(0);
        row.ALINACAKBILGI = format::parseNumber(length_->text()).value_or(0);
        return row;
    }

    void toggleTest() {
        timer_.stop();
        if (reader_->isOpen()) {
            reader_->close();
        } else {
            PortRow row = chosenRow();
            row.PORT.clear();
            SerialSettings settings = ApplyPortSettings(row);
            settings.comName = port_->currentText();
            reader_->open(settings, store_.device ? store_.device(settings.comName) : settings.comName);
        }
        timer_.start();
    }

    void stopTest() {
        reader_->close();
        timer_.stop();
    }

    void tick() {
        kept_->clear();
        weight_->clear();
        received_->setPlainText(reader_->received());
        WeightWindow window = weightWindow(chosenRow());
        window.line = store_.line;
        const IndicatorReading reading = reader_->take(window);
        kept_->setText(reading.kept);
        weight_->setText(reading.text);
    }

    void saveSettings() {
        stopTest();
        PortRow row = chosenRow();
        const PortRow stored = store_.read ? store_.read() : PortRow{};
        // A port beyond the stored ones keeps the port that was stored.
        row.PORT = port_->currentIndex() < store_.storedPorts && store_.portValue
                       ? store_.portValue(port_->currentIndex())
                       : stored.PORT;
        store_.write(row);
    }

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
};

}  // namespace

QWidget* createPortSettingsWindow(session::FormContext& context, PortSettingsStore store) {
    return new Tportayalari(context, std::move(store));
}

}  // namespace zitra::serial
