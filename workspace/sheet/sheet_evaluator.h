#pragma once
// The sheet's evaluator: the window's CalcParser when it gives one, the sheet's own otherwise. Its variable
// event is the lookup given here while the sheet uses it.

#include <functional>
#include <memory>
#include <string_view>

class TZqParser;

namespace sheet {

class SheetEvaluator {
public:
    SheetEvaluator();
    ~SheetEvaluator();
    SheetEvaluator(const SheetEvaluator&) = delete;
    SheetEvaluator& operator=(const SheetEvaluator&) = delete;

    using VariableLookup = std::function<void(std::string_view name, long double& value, bool& found)>;
    void SetVariableLookup(VariableLookup lookup) { lookup_ = std::move(lookup); }
    void SetParser(TZqParser* parser);
    TZqParser& Parser();

private:
    std::unique_ptr<TZqParser> ownParser_;
    TZqParser* parser_ = nullptr;
    VariableLookup lookup_;
};

} // namespace sheet
