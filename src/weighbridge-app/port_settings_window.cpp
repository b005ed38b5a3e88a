#include "weighbridge-app/port_settings_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "card_form/invalid_number.h"
#include "format/number_text.h"
#include "serial/com_ports.h"
#include "session/form_context.h"
#include "ui/layout_builder.h"
#include "ui/numeric_key_filters.h"
#include "weighbridge-app/gate_database.h"
#include "weighbridge-app/port_store.h"

namespace zitra::weighbridge {

namespace {

using namespace zitra::ui;

// One of the six choice lists: its name, choices, the code column it fills and its position by default.
struct Choice {
    const char* objectName;
    const QStringList& (*choices)();
    QString serial::PortRow::*code;
    int defaultPosition;
};

const Choice kChoices[] = {
    {"portList", serial::portChoices, &serial::PortRow::PORT, serial::DefaultPositions::port},
    {"baudRateList", serial::baudRateChoices, &serial::PortRow::BAUDRATE, serial::DefaultPositions::baudRate},
    {"flowControlList", serial::flowControlChoices, &serial::PortRow::FLOWCONTROL,
     serial::DefaultPositions::flowControl},
    {"dataBitsList", serial::dataBitsChoices, &serial::PortRow::DATABITS, serial::DefaultPositions::dataBits},
    {"stopBitsList", serial::stopBitsChoices, &serial::PortRow::STOPBITS, serial::DefaultPositions::stopBits},
    {"parityList", serial::parityChoices, &serial::PortRow::PARITY, serial::DefaultPositions::parity},
};

// One of the three numbers: its field, the caption its refusal names and the column it fills.
struct Number {
    const char* objectName;
    const char* caption;
    double serial::PortRow::*column;
};

const Number kNumbers[] = {
    {"keepEdit", "Gelen Bilginin Karekter Sayısı", &serial::PortRow::DATABOYU},
    {"startEdit", "Hangi Karekterden Okunacak", &serial::PortRow::DATABASLANGIC},
    {"lengthEdit", "Alınancak Bilgini Boyu", &serial::PortRow::ALINACAKBILGI},
};

class PortSettingsWindow : public QWidget {
  public:
    PortSettingsWindow(session::FormContext& context, const LineMaker& makeLine) : context_(context) {
        setObjectName(QStringLiteral("Tportayalari"));
        setWindowTitle(QStringLiteral("PORT OKUMA AYARLARI"));
        reader_ = new serial::IndicatorReader(
            makeLine(), [this](const QString& text) { context_.prompter().error(text); }, this);
        connect(&reader_->line(), &serial::SerialLine::received, this,
                [this] { received_->setPlainText(reader_->received()); });
        testTimer_ = new QTimer(this);
        testTimer_->setObjectName(QStringLiteral("testTimer"));
        testTimer_->setInterval(1000);
        connect(testTimer_, &QTimer::timeout, this, &PortSettingsWindow::onTestTick);
        build();
        load();
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        endTest();
        QWidget::closeEvent(event);
    }

  private:
    QComboBox* list(int i) { return lists_[i]; }

    void build() {
        for (int i = 0; i < 6; ++i) {
            lists_[i] = new QComboBox;
            lists_[i]->setObjectName(QString::fromLatin1(kChoices[i].objectName));
            lists_[i]->addItems(kChoices[i].choices());
        }
        for (int i = 0; i < 3; ++i) {
            numbers_[i] = new QLineEdit;
            numbers_[i]->setObjectName(QString::fromLatin1(kNumbers[i].objectName));
            installNumericKeyFilters(numbers_[i]);
        }
        auto* save = new QPushButton(QStringLiteral("Ayarları Sakla"));
        save->setObjectName(QStringLiteral("saveButton"));
        connect(save, &QPushButton::clicked, this, &PortSettingsWindow::save);
        received_ = new QPlainTextEdit;
        received_->setObjectName(QStringLiteral("receivedBox"));
        received_->setReadOnly(true);
        kept_ = new QLineEdit;
        kept_->setObjectName(QStringLiteral("keptBox"));
        kept_->setReadOnly(true);
        weight_ = new QLineEdit;
        weight_->setObjectName(QStringLiteral("weightBox"));
        weight_->setReadOnly(true);
        auto* test = new QPushButton(QStringLiteral("Test Et"));
        test->setObjectName(QStringLiteral("testButton"));
        connect(test, &QPushButton::clicked, this, &PortSettingsWindow::toggleTest);
        auto* end = new QPushButton(QStringLiteral("Test Sonu"));
        end->setObjectName(QStringLiteral("endTestButton"));
        connect(end, &QPushButton::clicked, this, &PortSettingsWindow::endTest);

        Column{
            Group{"Özelikler",
                  {Form{"Port",
                        list(0),
                        br,
                        "Baud Rate",
                        list(1),
                        br,
                        "Flow Control",
                        list(2),
                        br,
                        "Data Bits",
                        list(3),
                        br,
                        "Stop Bits",
                        list(4),
                        br,
                        "Parity",
                        list(5),
                        br,
                        "Gelen Bilginin \nKarekter Sayısı",
                        numbers_[0],
                        br,
                        "Hangi Karekterden\nOkunacak",
                        numbers_[1],
                        br,
                        "Alınancak Bilgini\nBoyu",
                        numbers_[2]}}},
            Row{st, save},
            Group{"Gelen Bilgiler", {Column{received_, Row{kept_, weight_}, Row{test, end, st}}}},
        }
            .attachTo(this);
    }

    // A code that names no position shows the line's default, which is what the tickets then use.
    void load() {
        serial::PortRow row;
        try {
            row = readPortRow(gateDatabase(context_)).value_or(serial::PortRow{});
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
        }
        for (int i = 0; i < 6; ++i)
            list(i)->setCurrentIndex(serial::codePosition(row.*kChoices[i].code, kChoices[i].choices())
                                         .value_or(kChoices[i].defaultPosition));
        for (int i = 0; i < 3; ++i) numbers_[i]->setText(format::formatGeneral(row.*kNumbers[i].column));
    }

    // The row as the lists and fields show it; nullopt (the field named to the user) when a number is no
    // number.
    std::optional<serial::PortRow> shownRow(bool tell) {
        serial::PortRow row;
        for (int i = 0; i < 6; ++i) row.*kChoices[i].code = QString::number(list(i)->currentIndex());
        for (int i = 0; i < 3; ++i) {
            const QString text = numbers_[i]->text().trimmed();
            const std::optional<double> value = text.isEmpty() ? 0.0 : format::parseNumber(text);
            if (!value) {
                if (tell) {
                    context_.prompter().error(
                        card_form::invalidNumberMessage(QString::fromUtf8(kNumbers[i].caption), text));
                    numbers_[i]->setFocus();
                }
                return std::nullopt;
            }
            row.*kNumbers[i].column = *value;
        }
        return row;
    }

    void save() {
        const std::optional<serial::PortRow> row = shownRow(true);
        if (!row)
            return;
        try {
            writePortRow(gateDatabase(context_), *row);
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return;
        }
        // A test under way goes on with what was just stored.
        if (reader_->isOpen())
            openLine(*row);
    }

    void openLine(const serial::PortRow& row) {
        reader_->open(row, serial::deviceForComName(serial::ApplyPortSettings(row).comName));
    }

    // Tries what the lists show, stored or not: that is what the operator wants to see working.
    void toggleTest() {
        testTimer_->stop();
        if (reader_->isOpen()) {
            reader_->close();
        } else if (const std::optional<serial::PortRow> row = shownRow(true)) {
            openLine(*row);
        }
        testTimer_->start();
    }

    void endTest() {
        testTimer_->stop();
        reader_->close();
    }

    void onTestTick() {
        const serial::PortRow row = shownRow(false).value_or(serial::PortRow{});
        const serial::IndicatorReading reading = reader_->take(serial::weightWindow(row));
        kept_->setText(reading.kept);
        weight_->setText(reading.text);
        received_->clear();
    }

    session::FormContext& context_;
    serial::IndicatorReader* reader_;
    QTimer* testTimer_;
    QComboBox* lists_[6];
    QLineEdit* numbers_[3];
    QPlainTextEdit* received_;
    QLineEdit* kept_;
    QLineEdit* weight_;
};

}  // namespace

QWidget* createPortSettingsWindow(session::FormContext& context, const LineMaker& makeLine) {
    return new PortSettingsWindow(context, makeLine);
}

}  // namespace zitra::weighbridge
