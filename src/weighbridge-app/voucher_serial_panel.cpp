/*
 * Shows the settings of a serial port and polls that port for an indicator's text, out of which a
 * weight is kept. openPort() copies the choices to port_, opens it and sends the text of data_;
 * each later poll() reads what has come, sends that text again and stores a weight when the read
 * holds one. There is no timer here, so the owner must call poll(). wasOpen_ remembers an open
 * port, which lets poll() tell its loss once and stay quiet afterwards.
 */
#include "weighbridge-app/voucher_serial_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "serial/fixed_position_weight.h"
#include "serial_window/serial_log_viewer.h"
#include "session/form_context.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::weighbridge {

namespace {

QComboBox* choiceList(const char* name, const QStringList& entries) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(entries);
    box->setCurrentIndex(0);
    return box;
}

// The caption is the name without its first five characters: "checkDTR" gives a box labelled
// "DTR". A name passed here must therefore begin with "check".
QCheckBox* lineBox(const char* name) {
    auto* box = new QCheckBox(QString::fromLatin1(name).mid(5));
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLineEdit* edit(const char* name, bool readOnly) {
    auto* line = new QLineEdit;
    line->setObjectName(QString::fromLatin1(name));
    line->setReadOnly(readOnly);
    return line;
}

}  // namespace

VoucherSerialPanel::VoucherSerialPanel(session::FormContext& context, const QStringList& formats,
                                       QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("serialPanel"));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#serialPanel { background: #e0ffff; }"));

    // Each list keeps the entry of its design ahead of the filled ones, and that first entry is chosen.
    device_ = choiceList("comboDevice", QStringList{"COM1", "COM1", "COM2", "COM3", "COM4"} +
                                            serial::PolledPort::systemDevices());
    speed_ = choiceList("comboSpeed",
                        {"2400", "Default", "110", "300", "600", "1200", "2400", "4800", "9600", "14400",
                         "19200", "28800", "33600", "38400", "56000", "57600", "115200", "128000"});
    format_ = choiceList("comboFormat", QStringList{"Default"} + formats);
    // openPort() casts the index of these two lists to PolledPort::Flow, so the order of the
    // entries must match that enum; the captions are not read.
    hardwareFlow_ = choiceList("comboHwFlow", {"Default", "Enabled", "Disbaled"});
    softwareFlow_ = choiceList("comboSwFlow", {"Default", "Enabled", "Disbaled"});
    data_ = edit("editData", false);
    data_->setText(QStringLiteral("editData"));
    dtr_ = lineBox("checkDTR");
    rts_ = lineBox("checkRTS");
    cts_ = lineBox("checkCTS");
    dsr_ = lineBox("checkDSR");
    dcd_ = lineBox("checkDCD");
    ri_ = lineBox("checkRI");
    // poll() sets these four from the port's input lines. Letting the mouse pass through keeps a
    // click from showing a state the line does not have.
    for (QCheckBox* state : {cts_, dsr_, dcd_, ri_}) state->setAttribute(Qt::WA_TransparentForMouseEvents);
    received_ = new QPlainTextEdit;
    received_->setObjectName(QStringLiteral("editReceived"));
    received_->setReadOnly(true);
    result_ = edit("editResult", true);
    logFile_ = edit("editLogfile", false);
    logFile_->setText(QDir(QDir::tempPath()).filePath(QStringLiteral("Pop3Log.txt")));
    auto* showLog = new QPushButton(QStringLiteral("Button2"));
    showLog->setObjectName(QStringLiteral("Button2"));
    lastRead_ = edit("Edit1", true);
    weightText_ = edit("Edit2", true);

    ui::connect(dtr_, &QCheckBox::clicked, this, [this] { setLine(dtr_, true); });
    ui::connect(rts_, &QCheckBox::clicked, this, [this] { setLine(rts_, false); });
    ui::connect(showLog, &QPushButton::clicked, this,
                [this] { serial::showSerialLog(context_, this, logFile_->text()); });

    using namespace zitra::ui;
    Column{Form{"Portlar", device_, br, "Bağlantı Hızı", speed_, br, "Veri Biti", format_, br, "Hw Flow",
                hardwareFlow_, br, "Sw Flow", softwareFlow_},
           data_,
           Row{dtr_, rts_, cts_, dsr_, dcd_, ri_},
           received_,
           result_,
           Row{logFile_, showLog},
           lastRead_,
           Row{"okunan kilo", weightText_}}
        .attachTo(this);
    // The port is not open yet, so this starts the panel with the text to send, DTR, RTS and the
    // received text disabled.
    enableByOpenState();
}

// The choices are read at this moment only: a device, speed or framing changed while the port is
// open waits for the next opening.
void VoucherSerialPanel::openPort() {
    port_.setDevice(device_->currentText());
    // With "Default" setSpeed() is not called, so the speed is whatever port_ already holds. The
    // framing below works the same way.
    if (speed_->currentText() != QLatin1String("Default"))
        port_.setSpeed(speed_->currentText().toInt());
    const QString framing = format_->currentText();
    if (framing != QLatin1String("Default")) {
        // "e,7,1" gives even parity, one stop bit and 7 data bits; "n,8,1" gives no parity, one
        // stop bit and 8 data bits.
        port_.setParity(framing.startsWith(QLatin1Char('e')) ? QSerialPort::EvenParity
                                                             : QSerialPort::NoParity);
        port_.setStopBits(QSerialPort::OneStop);
        port_.setDataBits(framing.contains(QLatin1String(",7,")) ? QSerialPort::Data7 : QSerialPort::Data8);
    }
    port_.setHardwareFlow(serial::PolledPort::Flow(hardwareFlow_->currentIndex()));
    port_.setSoftwareFlow(serial::PolledPort::Flow(softwareFlow_->currentIndex()));
    port_.setLogFile(logFile_->text());
    port_.open();
    writeResult();
    enableByOpenState();
    // Taken after open(), so a failed opening leaves it false and poll() does not report a lost
    // device on top of the error already shown.
    wasOpen_ = port_.isOpen();
    if (wasOpen_)
        port_.send(data_->text());
}

void VoucherSerialPanel::closePort() {
    port_.close();
    // Cleared together with the close, or the next poll() would take the wanted close for a device
    // that went away.
    wasOpen_ = false;
    writeResult();
    enableByOpenState();
    clearReading();
}

void VoucherSerialPanel::poll() {
    if (!port_.isOpen()) {
        if (wasOpen_) {
            // The device went away between two ticks.
            wasOpen_ = false;
            writeResult();
            enableByOpenState();
            clearReading();
        }
        return;
    }
    cts_->setChecked(port_.cts());
    dsr_->setChecked(port_.dsr());
    dcd_->setChecked(port_.dcd());
    ri_->setChecked(port_.ri());
    const QString text = port_.read();
    // The port can turn out closed after read(). The second call then takes the closed branch
    // above and returns, so the recursion is one level deep.
    if (!port_.isOpen()) {
        poll();
        return;
    }
    if (text.isEmpty())
        return;
    received_->appendPlainText(text);
    // Sent after each read that brought text, so an indicator that answers on request is asked for
    // its next weight.
    port_.send(data_->text());
    lastRead_->setText(text);
    // A read without a number in its place leaves the earlier weight and reading_ standing,
    // although lastRead_ already shows the new text.
    if (const std::optional<double> weight = serial::fixedPositionWeight(text)) {
        weightText_->setText(serial::fixedPositionText(text));
        reading_ = weight;
    }
}

// The text collected in received_ stays; only the weight and the last read go.
void VoucherSerialPanel::clearReading() {
    reading_.reset();
    lastRead_->clear();
    weightText_->clear();
}

// Written after successful calls too, so the line shows the port's present error code and not only
// failures.
void VoucherSerialPanel::writeResult() {
    result_->setText(QStringLiteral("ERROR %1 : %2")
                         .arg(port_.lastError())
                         .arg(serial::PolledPort::errorDescription(port_.lastError())));
}

void VoucherSerialPanel::enableByOpenState() {
    const bool open = port_.isOpen();
    for (QWidget* field : {static_cast<QWidget*>(data_), static_cast<QWidget*>(dtr_),
                           static_cast<QWidget*>(rts_), static_cast<QWidget*>(received_)})
        field->setEnabled(open);
}

void VoucherSerialPanel::setLine(QCheckBox* box, bool dtr) {
    if (!port_.isOpen())
        return;
    if (dtr)
        port_.setDtr(box->isChecked());
    else
        port_.setRts(box->isChecked());
    writeResult();
}

}  // namespace zitra::weighbridge
