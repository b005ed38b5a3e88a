/*
 * Works out from a report's declaration alone, with no window or database, which named datasets
 * and which template files its window hands on. handedDatasets() extends the list that
 * gridDatasets() builds, and the order of that list counts, since ReportForm::gridData() pairs its
 * rows with it by position.
 */
#include "report_form/handed_datasets.h"

namespace zitra::report_form {

std::vector<HandedDataset> gridDatasets(const ReportDeclaration& declaration) {
    std::vector<HandedDataset> handed{{declaration.datasetName, declaration.fields},
                                      {declaration.summaryName, declaration.summaryFields}};
    // A totals grid exists only with columns; without one its dataset is not handed.
    if (!declaration.totalsColumns.isEmpty())
        handed.push_back({declaration.totalsName, declaration.totalsFields});
    if (!declaration.secondTotalsColumns.isEmpty())
        handed.push_back({declaration.secondTotalsName, declaration.secondTotalsFields});
    for (const ReportDeclaration::ResultPage& page : declaration.resultPages)
        handed.push_back({page.name, page.fields});
    return handed;
}

std::vector<HandedDataset> handedDatasets(const ReportDeclaration& declaration) {
    std::vector<HandedDataset> handed = gridDatasets(declaration);
    for (const ReportDeclaration::PrintDataset& dataset : declaration.printDatasets)
        handed.push_back({dataset.name, dataset.fields});
    return handed;
}

QStringList printedTemplates(const ReportDeclaration& declaration) {
    QStringList files;
    // An empty name is dropped and a repeated one keeps its first place, so each file is listed
    // once.
    const auto add = [&files](const QString& file) {
        if (!file.isEmpty() && !files.contains(file))
            files << file;
    };
    add(declaration.templateFile);
    for (const ReportDeclaration::OtherPrint& other : declaration.otherPrints) add(other.templateFile);
    if (!declaration.templateFor)
        return files;
    // Only the option values are filled in: templateFor is called here with null dates and without
    // ranges or choices.
    FilterValues opening;
    for (const Filter& filter : declaration.filters)
        if (const auto* option = std::get_if<OptionFilter>(&filter))
            opening.options.insert(option->key, option->defaultIndex);
    add(declaration.templateFor(opening));
    for (const Filter& filter : declaration.filters)
        if (const auto* option = std::get_if<OptionFilter>(&filter)) {
            // Check boxes are read as bits, so each combination is tried: three boxes give 1 << 3
            // = 8 values, 0 to 7, while three radio buttons give 0, 1 and 2.
            const int count = option->checkBoxes ? 1 << option->options.size() : int(option->options.size());
            for (int index = 0; index < count; ++index) {
                FilterValues values = opening;
                values.options.insert(option->key, index);
                add(declaration.templateFor(values));
            }
        }
    return files;
}

}  // namespace zitra::report_form
