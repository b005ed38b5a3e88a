#pragma once

#include <optional>
#include <vector>

#include "report/binding.h"
#include "report/report_model.h"

// The running state of a template's named values (sum, count, min, max, average) during one print.
namespace zitra::report {

class ReportValues {
  public:
    // Resolves each value's data band and group to band indexes of `report`: an empty data band is the
    // first master band, an empty group the innermost group header of the data band.
    ReportValues(const ReportTemplate& report, Binding& binding);

    // A row of the data band at `bandIndex` printed: every value over that band takes it in.
    void addRow(int bandIndex);
    void resetPage();
    void resetGroup(int groupHeaderIndex);

  private:
    struct State {
        const ReportValue* value;
        int dataBand;
        int group;
        double sum = 0;
        int count = 0;
        std::optional<double> min, max;
        int numbers = 0;  // the rows that gave a number
    };
    void reset(State& state);
    void publish(const State& state);

    Binding& binding_;
    std::vector<State> states_;
};

// The index of the first master data band, or -1.
int firstMasterBand(const ReportTemplate& report);
// The data band a column header, group header or detail band belongs to (its master, or the first master).
bool belongsTo(const ReportTemplate& report, const Band& band, int dataBandIndex);

}  // namespace zitra::report
