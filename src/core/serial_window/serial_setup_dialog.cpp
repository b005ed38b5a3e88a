/*
 * Builds a dialog of six combo boxes from a set of serial settings and reads the boxes back into a
 * new set. Five boxes carry the numeric setting as item data behind the label, so filling,
 * selecting and reading go by value; the port box works by its text. A current value missing from
 * a list is added first, so an unchanged dialog gives back the six values it was given.
 */
#include "serial_window/serial_setup_dialog.h"

#include <QComboBox>
#include <QPushButton>

#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::serial {

namespace {

// The choices of one setting: the text shown and the value the line takes.
struct Choice {
    const char* text;
    int value;
};

const Choice kBaudRates[] = {{"110", 110},       {"300", 300},       {"600", 600},      {"1200", 1200},
                             {"2400", 2400},     {"4800", 4800},     {"9600", 9600},    {"14400", 14400},
                             {"19200", 19200},   {"38400", 38400},   {"56000", 56000},  {"57600", 57600},
                             {"115200", 115200}, {"128000", 128000}, {"256000", 256000}};
const Choice kDataBits[] = {{"5", QSerialPort::Data5},
                            {"6", QSerialPort::Data6},
                            {"7", QSerialPort::Data7},
                            {"8", QSerialPort::Data8}};
// The value is the enum's, not the label's number: OneAndHalfStop is 3 and TwoStop is 2, which is
// why entries are looked up by value and not by position.
const Choice kStopBits[] = {
    {"1", QSerialPort::OneStop}, {"1.5", QSerialPort::OneAndHalfStop}, {"2", QSerialPort::TwoStop}};
const Choice kParities[] = {{"None", QSerialPort::NoParity},
                            {"Odd", QSerialPort::OddParity},
                            {"Even", QSerialPort::EvenParity},
                            {"Mark", QSerialPort::MarkParity},
                            {"Space", QSerialPort::SpaceParity}};
const Choice kFlowControls[] = {{"None", QSerialPort::NoFlowControl},
                                {"Hardware", QSerialPort::HardwareControl},
                                {"Software", QSerialPort::SoftwareControl}};

// A list of the choices with `current` chosen; a value the list lacks (a rate of the line's own) is added.
template <std::size_t N>
QComboBox* choices(const char* name, const Choice (&list)[N], int current) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    for (const Choice& choice : list) box->addItem(QString::fromLatin1(choice.text), choice.value);
    // A rate of 250000 is not among the fifteen listed, so findData gives -1 and "250000" is
    // appended at index 15. Without this the selection below would be set to -1 and the box would
    // show nothing.
    if (box->findData(current) < 0)
        box->addItem(QString::number(current), current);
    box->setCurrentIndex(box->findData(current));
    return box;
}

// With nothing selected the data is invalid and this gives 0; choices() leaves an entry selected
// in each box it makes.
int chosen(const QComboBox* box) {
    return box->currentData().toInt();
}

}  // namespace

SerialSetupDialog::SerialSetupDialog(const SerialSettings& settings, const QStringList& ports,
                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SerialSetupDialog"));
    setWindowTitle(QStringLiteral("Seri Port Ayarları"));
    port_ = new QComboBox;
    port_->setObjectName(QStringLiteral("Port"));
    port_->addItems(ports);
    // The match is exact and case-sensitive. The port must be in the list before setCurrentText,
    // which on a box that is not editable ignores a text it cannot find.
    if (port_->findText(settings.comName) < 0)
        port_->addItem(settings.comName);
    port_->setCurrentText(settings.comName);
    baud_ = choices("BaudRate", kBaudRates, settings.baudRate);
    dataBits_ = choices("DataBits", kDataBits, settings.dataBits);
    stopBits_ = choices("StopBits", kStopBits, settings.stopBits);
    parity_ = choices("Parity", kParities, settings.parity);
    flow_ = choices("FlowControl", kFlowControls, settings.flowControl);
    auto* ok = new QPushButton(QStringLiteral("Tamam"));
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("İptal"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    ui::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Cancelling does not put the boxes back, so settings() would still give the edited values;
    // the caller has to go by the dialog's result.
    ui::connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    using namespace ui;
    Column{Form{"Port", port_, br, "Baud Rate", baud_, br, "Data Bits", dataBits_, br, "Stop Bits", stopBits_,
                br, "Parity", parity_, br, "Flow Control", flow_},
           Row{st, ok, cancel}}
        .attachTo(this);
}

SerialSettings SerialSetupDialog::settings() const {
    SerialSettings settings;
    settings.comName = port_->currentText();
    settings.baudRate = chosen(baud_);
    // The casts are the way back from the int kept as item data, which came from the same enum or
    // from the settings passed in.
    settings.dataBits = static_cast<QSerialPort::DataBits>(chosen(dataBits_));
    settings.stopBits = static_cast<QSerialPort::StopBits>(chosen(stopBits_));
    settings.parity = static_cast<QSerialPort::Parity>(chosen(parity_));
    settings.flowControl = static_cast<QSerialPort::FlowControl>(chosen(flow_));
    return settings;
}

}  // namespace zitra::serial
