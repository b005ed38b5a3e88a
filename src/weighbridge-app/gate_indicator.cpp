/*
 * Joins the serial reader of the scale to a one-second timer. start reads the port row, derives
 * the weight window from it and opens the reader; onTimer then takes a reading through that window
 * and passes it to the owner's tick.
 */
#include "weighbridge-app/gate_indicator.h"

#include "db/db_error.h"
#include "serial/com_ports.h"
#include "session/form_context.h"
#include "ui/guarded.h"
#include "weighbridge-app/gate_database.h"
#include "weighbridge-app/port_store.h"

namespace zitra::weighbridge {

LineMaker qtSerialLines() {
    return [] { return new serial::QtSerialLine; };
}

GateIndicator::GateIndicator(session::FormContext& context, const LineMaker& makeLine, Tick tick,
                             QObject* parent)
    : QObject(parent), context_(context), tick_(std::move(tick)), timer_(new QTimer(this)) {
    reader_ = new serial::IndicatorReader(
        makeLine(), [this](const QString& text) { context_.prompter().error(text); }, this);
    timer_->setObjectName(QStringLiteral("indicatorTimer"));
    timer_->setInterval(1000);
    ui::connect(timer_, &QTimer::timeout, this, &GateIndicator::onTimer);
}

void GateIndicator::start() {
    // Closes a line left open by an earlier start, so start may be called again without a stop.
    stop();
    serial::PortRow row;
    try {
        // Without a stored row the default settings of PortRow are used.
        row = readPortRow(gateDatabase(context_)).value_or(serial::PortRow{});
        window_ = serial::weightWindow(row);
        reader_->open(row, serial::deviceForComName(serial::ApplyPortSettings(row).comName));
    } catch (const db::DbError& error) {
        context_.prompter().error(error.message());
    }
    timer_->start();
}

void GateIndicator::stop() {
    timer_->stop();
    reader_->close();
}

void GateIndicator::onTimer() {
    const serial::IndicatorReading reading = reader_->take(window_);
    // The owner may pass an empty function; calling that would throw.
    if (tick_)
        tick_(reading);
}

}  // namespace zitra::weighbridge
