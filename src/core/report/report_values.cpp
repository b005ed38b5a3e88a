/*
 * Accumulates the named values of a report while its rows print and hands the current result to
 * the binding after every change. The constructor turns band and group names into indexes once;
 * from then on addRow and the two resets find the values they concern by comparing those indexes.
 * Each state points into the template's `values`, and the binding is held by reference, so both
 * must outlive this object and the template must not be changed meanwhile.
 */
#include "report/report_values.h"

#include "report/value_text.h"

namespace zitra::report {

int firstMasterBand(const ReportTemplate& report) {
    for (std::size_t i = 0; i < report.bands.size(); ++i)
        if (report.bands[i].type == BandType::MasterData)
            return int(i);
    return -1;
}

// A band without a master belongs to the first master band alone. An index that is not negative
// must be a valid one, since it goes straight into `bands`.
bool belongsTo(const ReportTemplate& report, const Band& band, int dataBandIndex) {
    if (dataBandIndex < 0)
        return false;
    if (band.master.isEmpty())
        return dataBandIndex == firstMasterBand(report);
    return report.bands[dataBandIndex].name.compare(band.master, Qt::CaseInsensitive) == 0;
}

namespace {

int bandIndex(const ReportTemplate& report, const QString& name) {
    for (std::size_t i = 0; i < report.bands.size(); ++i)
        if (report.bands[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The innermost group of the data band; a detail band without groups of its own takes its master's.
int innermostGroup(const ReportTemplate& report, int dataBand) {
    // The hop limit ends the walk when detail bands name each other, or themselves, as master.
    for (int hops = 0; dataBand >= 0 && hops < int(report.bands.size()); ++hops) {
        int found = -1;
        // Headers nest in template order, so the last match is the innermost. With headers at 0
        // and 1, a master at 2 and a detail at 3 that has no group, the first pass finds nothing,
        // moves to band 2 and returns 1.
        for (std::size_t i = 0; i < report.bands.size(); ++i)
            if (report.bands[i].type == BandType::GroupHeader && belongsTo(report, report.bands[i], dataBand))
                found = int(i);
        if (found >= 0 || report.bands[dataBand].type != BandType::DetailData)
            return found;
        dataBand = report.bands[dataBand].master.isEmpty() ? firstMasterBand(report)
                                                           : bandIndex(report, report.bands[dataBand].master);
    }
    return -1;
}

}  // namespace

ReportValues::ReportValues(const ReportTemplate& report, Binding& binding) : binding_(binding) {
    for (const ReportValue& value : report.values) {
        State state{&value, -1, -1, 0, 0, std::nullopt, std::nullopt};
        // A name that matches no band gives -1, which no printed band has, so such a value keeps
        // its starting result.
        state.dataBand =
            value.dataBand.isEmpty() ? firstMasterBand(report) : bandIndex(report, value.dataBand);
        if (value.reset == ResetScope::Group)
            state.group = value.group.isEmpty() ? innermostGroup(report, state.dataBand)
                                                : bandIndex(report, value.group);
        binding_.declareValue(value.name);
        states_.push_back(state);
        // Published before any row, so a header that prints first already finds a result.
        publish(states_.back());
    }
}

void ReportValues::addRow(int bandIndex) {
    for (State& state : states_) {
        if (state.dataBand != bandIndex)
            continue;
        // Count takes every row, `numbers` just those with a numeric result: rows of 10, blank and
        // 20 give count 3, sum 30 and average 30 / 2 = 15.
        ++state.count;
        if (state.value->aggregate != Aggregate::Count) {
            if (const auto number = numberOf(binding_.value(state.value->expression))) {
                state.sum += *number;
                ++state.numbers;
                state.min = state.min ? std::min(*state.min, *number) : *number;
                state.max = state.max ? std::max(*state.max, *number) : *number;
            }
        }
        publish(state);
    }
}

void ReportValues::resetPage() {
    for (State& state : states_)
        if (state.value->reset == ResetScope::Page)
            reset(state);
}

// Resets just the values tied to this one header; values of groups nested inside it need a call of
// their own.
void ReportValues::resetGroup(int groupHeaderIndex) {
    for (State& state : states_)
        if (state.value->reset == ResetScope::Group && state.group == groupHeaderIndex)
            reset(state);
}

void ReportValues::reset(State& state) {
    state.sum = 0;
    state.count = 0;
    state.numbers = 0;
    state.min.reset();
    state.max.reset();
    publish(state);
}

// With no numbers yet, sum and count show 0, while min, max and average show an empty variant,
// which also keeps the average from dividing by zero.
void ReportValues::publish(const State& state) {
    QVariant shown;
    switch (state.value->aggregate) {
        case Aggregate::Sum:
            shown = state.sum;
            break;
        case Aggregate::Count:
            shown = state.count;
            break;
        case Aggregate::Min:
            shown = state.min ? QVariant(*state.min) : QVariant();
            break;
        case Aggregate::Max:
            shown = state.max ? QVariant(*state.max) : QVariant();
            break;
        case Aggregate::Average:
            shown = state.numbers > 0 ? QVariant(state.sum / state.numbers) : QVariant();
            break;
    }
    binding_.setValue(state.value->name, shown);
}

}  // namespace zitra::report
