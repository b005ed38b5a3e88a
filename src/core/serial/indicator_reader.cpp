/*
 * Joins a serial line to a weighing window: bytes the line signals collect in the buffer, and
 * take() cuts a weight out of them and starts the next tick empty. A failed opening and a later
 * break both go out through the one report callback, which may be left empty.
 */
#include "serial/indicator_reader.h"

#include "ui/guarded.h"

namespace zitra::serial {

IndicatorReader::IndicatorReader(SerialLine* line, Report report, QObject* parent)
    : QObject(parent), line_(line), report_(std::move(report)) {
    line_->setParent(this);
    ui::connect(line_, &SerialLine::received, this,
                [this](const QByteArray& bytes) { buffer_.append(bytes); });
    // No device is passed here, which makes portErrorText() choose the lost-connection text over
    // the one for a port that did not open.
    ui::connect(line_, &SerialLine::failed, this, [this](const QString& error) {
        if (report_)
            report_(portErrorText({}, error));
    });
}

bool IndicatorReader::open(const PortRow& row, const QString& device) {
    return open(ApplyPortSettings(row), device);
}

bool IndicatorReader::open(const SerialSettings& settings, const QString& device) {
    // Text left from an earlier opening must not be joined to what the new one receives.
    buffer_.clear();
    if (line_->open(device, settings))
        return true;
    if (report_)
        report_(portErrorText(device, line_->errorString()));
    return false;
}

void IndicatorReader::close() {
    line_->close();
    buffer_.clear();
}

IndicatorReading IndicatorReader::take(const WeightWindow& window) {
    // The overflow flag has to be read before clear(), which resets it.
    const IndicatorReading reading = ExtractIndicatorWeight(buffer_.text(), window, buffer_.overflowed());
    buffer_.clear();
    return reading;
}

WeightWindow weightWindow(const PortRow& row) {
    // The order is keep, start, length; the line number stays at its default of 6.
    return {row.DATABOYU, row.DATABASLANGIC, row.ALINACAKBILGI};
}

QString portErrorText(const QString& device, const QString& error) {
    if (device.isEmpty())
        return QStringLiteral("Kantar göstergesinin bağlantısı kesildi.\n%1").arg(error);
    return QStringLiteral("Kantar göstergesinin portu açılamadı (%1).\n%2").arg(device, error);
}

}  // namespace zitra::serial
