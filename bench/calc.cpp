// Parse-and-evaluate throughput of the expression evaluator over typical take-off expressions, against
// muParser setting and evaluating the same expressions written in ASCII, in the same run.

#include "core/calc/zq_parser.h"
#include "core/text/cp936.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// As stored by the sheet: "+-*/[]" typed become "＋－×÷［］"; "[...]" is the project's comment pair and
// "{" "}" its extra bracket pair; variables are items of the reference part.
const char* const Corpus[] = {
    "3.6×2.4×0.24［外墙］",
    "（3.6＋4.2）×2×2.9－1.5×1.8×3",
    "<墙长>×0.24×2.9",
    "24.6×0.3×0.5＋12.4×0.25×0.4",
    "{1.2＋0.6}×0.5×8［独立基础］",
    "(4.5－0.24)×(3.3－0.24)",
    "2×(6.0＋4.5)×3.0－0.9×2.1×2－1.5×1.5×4",
    "0.24×0.24×2.9×14［构造柱］",
    "<外墙周长>×0.24×(2.9－0.12)",
    "(12.6＋0.5)×(8.4＋0.5)×0.1［垫层］",
    "3.14159×0.6×0.6×1.2×6",
    "1.8×2.1×4＋1.5×1.8×6＋0.9×2.1×8［门窗］",
    "(0.3＋0.6)÷2×0.5×24.6",
    "<楼面面积>×1.05",
    "45.6×0.12＋38.4×0.12－2.4×0.12",
    "(6.6－0.24)×(4.8－0.24)×2＋(3.3－0.24)×(4.8－0.24)",
    "0.4×0.4×(4.2＋0.5)×12［框架柱］",
    "0.25×0.5×(6.6－0.4)×8＋0.25×0.6×(7.2－0.4)×6",
    "{24.6＋12.4}×2×0.6",
    "18.5×6.2×0.15－1.2×1.2×0.15×2",
    "<墙长>×2.9－<门窗面积>",
    "2.1×0.9×6＋2.4×1.5×10［洞口］",
    "(36.24＋11.04)×2×0.9",
    "1.2×0.6×0.35×16＋1.5×0.8×0.35×8",
    "((3.3＋3.6)×2＋4.8×4)×3.0",
    "0.12×(3.3－0.24)×(4.8－0.24)×6",
    "6.0×3.6×0.1×2［雨篷］",
    "25.8×13.2＋2×(25.8＋13.2)×0.3",
    "(2.4＋0.3×2)×(1.8＋0.3×2)×1.5",
    "0.5×(1.2＋2.4)×0.8×20.6",
    "<基础长度>×(1.2＋0.3)×0.6",
    "9×3.6×4.8－<楼梯间面积>",
    "12×0.65＋8×0.55＋4×0.45［钢筋］",
    "(7.8－0.12×2)×3.1×2＋(5.4－0.12×2)×3.1×2",
    "1.05×(58.6＋32.4)",
    "0.9×0.9×0.8×24",
    "3.6×3.3÷2×2.4",
    "{4.2－0.24}×{3.6－0.24}－0.6×0.6",
    "(0.2＋0.15)×0.35×128.4［散水］",
    "26.4×0.24×0.18＋14.8×0.24×0.18",
    "sqrt(3.6×3.6＋2.4×2.4)×8",
    "<坡屋面面积>×1.118",
    "4.8×2.4×0.12×6＋3.6×2.4×0.12×4",
    "(18.24＋9.84)×2×(3.6－0.1)－<门窗面积>",
    "0.37×0.24×(3.0＋0.5)×8",
    "2×(0.4＋0.4)×4.2×12",
    "12.6×8.4－3.3×2.4［扣楼梯］",
    "(1.5×1.5＋2.0×2.0)×0.3×6",
    "68.4×0.6×1.2－4×0.6×0.6×1.2",
    "3.3×4.8×0.1＋3.6×4.8×0.1＋2.4×1.8×0.08",
    "abs(12.5－15.8)×0.24",
    "(5.1＋0.24)×(3.9＋0.24)×1.2÷3",
    "<墙长>×0.24×(3.0－0.12)－<门窗面积>×0.24",
    "2.5^2×3.14159×0.5",
};

// Pairs a reference-part item name with its muParser identifier and the one value both evaluators
// see, so "<墙长>" and "wallLen" resolve to the same 86.4.
struct Variable {
    const char* Name;  // as written between "<" and ">"
    const char* Ascii; // muParser's name for it
    double Value;
};

// Order matters: Fixture fills VarNames, VarValues and MuVars in this order, and
// setUp(mu::Parser&) binds MuVars[i] to Variables[i].Ascii by position.
const Variable Variables[] = {
    {"墙长", "wallLen", 86.4},         {"外墙周长", "outerPerim", 72.96}, {"楼面面积", "floorArea", 312.5},
    {"门窗面积", "openings", 24.66},   {"基础长度", "footLen", 64.2},     {"楼梯间面积", "stairArea", 15.84},
    {"坡屋面面积", "roofArea", 286.3},
};

// The ASCII form of a stored expression: comments dropped, operators and brackets in ASCII, variables
// by their ASCII names.
std::string asciiForm(const std::string& utf8)
{
    // Keys are whole characters, so none is a prefix of another and map order cannot change a
    // match; entries differ in byte length, which is why the loop advances by wide.size() rather
    // than a fixed step.
    static const std::map<std::string, std::string> ops = {
        {"＋", "+"}, {"－", "-"}, {"×", "*"}, {"÷", "/"}, {"（", "("}, {"）", ")"}, {"{", "("}, {"}", ")"}};
    std::string out;
    // No increment in the header: each branch below moves i by the length of what it consumed.
    for (std::size_t i = 0; i < utf8.size();) {
        // Everything from "［" through its closing "］" is dropped, and +3 steps past that bracket's
        // three bytes, e.g. "3.6×2.4×0.24［外墙］" becomes "3.6*2.4*0.24".
        if (utf8.compare(i, 3, "［") == 0) {
            i = utf8.find("］", i) + 3;
            continue;
        }
        // A reference becomes the ASCII name of the matching entry, e.g. "<墙长>×0.24×2.9" becomes
        // "wallLen*0.24*2.9"; a name not in Variables appends nothing.
        if (utf8[i] == '<') {
            const std::size_t end = utf8.find('>', i);
            const std::string name = utf8.substr(i + 1, end - i - 1);
            for (const Variable& v : Variables)
                if (name == v.Name)
                    out += v.Ascii;
            i = end + 1;
            continue;
        }
        bool replaced = false;
        for (const auto& [wide, ascii] : ops)
            if (utf8.compare(i, wide.size(), wide) == 0) {
                out += ascii;
                i += wide.size();
                replaced = true;
                break;
            }
        // Digits, '.', '^', ASCII parentheses and function names such as sqrt and abs pass through
        // a byte at a time.
        if (!replaced)
            out += utf8[i++];
    }
    return out;
}

// Both expression vectors stay index-aligned with Corpus, which is what lets corpusAgrees compare
// entry i of one with entry i of the other.
struct Fixture {
    std::vector<std::string> Ours;  // code page 936
    std::vector<std::string> Ascii; // for muParser
    std::vector<std::string> VarNames;
    // long double because OnGetVar hands its value back through a long double reference.
    std::vector<long double> VarValues;
    // DefineVar is given the address of each element, so this vector must not grow or reallocate
    // once a muParser has been set up.
    std::vector<double> MuVars;
    // Taken in order as MemB, MemE, Kua1B, Kua1E, Kua2B, Kua2E by setUp; the second extra bracket
    // pair is left empty.
    std::vector<std::string> Delimiters = {"[", "]", "{", "}", "", ""};

    // VarNames keep the angle brackets, and OnGetVar compares the name it receives against these
    // whole strings.
    Fixture()
    {
        for (const char* e : Corpus) {
            Ours.push_back(cp936::gbk(e));
            Ascii.push_back(asciiForm(e));
        }
        for (const Variable& v : Variables) {
            std::string name = "<";
            name.append(v.Name).push_back('>');
            VarNames.push_back(cp936::gbk(name));
            VarValues.push_back(v.Value);
            MuVars.push_back(v.Value);
        }
    }

    void setUp(TZqParser& p) const
    {
        // The project's delimiters, as the sheet copies them from the project attributes.
        p.MemB = Delimiters[0];
        p.MemE = Delimiters[1];
        p.Kua1B = Delimiters[2];
        p.Kua1E = Delimiters[3];
        p.Kua2B = Delimiters[4];
        p.Kua2E = Delimiters[5];
        // Linear search over the seven names; on no match value and found are left untouched. The
        // lambda captures this, which holds because the fixture is a static that outlives every
        // parser.
        p.OnGetVar = [this](TZqParser&, std::string_view name, long double& value, bool& found) {
            for (std::size_t i = 0; i < VarNames.size(); ++i)
                if (VarNames[i] == name) {
                    value = VarValues[i];
                    found = true;
                    return;
                }
        };
    }

    // Not const: it hands muParser pointers into MuVars.
    void setUp(mu::Parser& p)
    {
        for (std::size_t i = 0; i < MuVars.size(); ++i)
            p.DefineVar(Variables[i].Ascii, &MuVars[i]);
    }
};

// Built once on first call and shared by both benchmarks and corpusAgrees, so the conversions are
// never timed.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// One parser reused for every expression; only Expression changes between parses. Each iteration
// is one pass over all 54 expressions.
void BM_ZqParser(benchmark::State& state)
{
    const Fixture& f = fixture();
    TZqParser p;
    f.setUp(p);
    for (auto _ : state) {
        for (const std::string& e : f.Ours) {
            p.Expression = e;
            p.Parse();
            benchmark::DoNotOptimize(p.Value());
        }
    }
    // Items are expressions, so items_per_second, which RateReporter picks up, reads as
    // expressions per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(f.Ours.size()));
}
BENCHMARK(BM_ZqParser);

void BM_MuParser(benchmark::State& state)
{
    // Non-const because setUp(mu::Parser&) takes the addresses of MuVars.
    Fixture& f = fixture();
    mu::Parser p;
    f.setUp(p);
    for (auto _ : state) {
        for (const std::string& e : f.Ascii) {
            p.SetExpr(e);
            benchmark::DoNotOptimize(p.Eval());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(f.Ascii.size()));
}
BENCHMARK(BM_MuParser);

// Both evaluators must agree on every expression, or the comparison means nothing.
bool corpusAgrees()
{
    // Runs every expression even after a mismatch so that all disagreements are printed.
    Fixture& f = fixture();
    TZqParser ours;
    f.setUp(ours);
    mu::Parser peer;
    f.setUp(peer);
    bool ok = true;
    for (std::size_t i = 0; i < f.Ours.size(); ++i) {
        ours.Expression = f.Ours[i];
        ours.Parse();
        peer.SetExpr(f.Ascii[i]);
        const double theirs = peer.Eval();
        const double mine = static_cast<double>(ours.Value());
        // Relative tolerance above magnitude 1, absolute below: for 2073.6 a difference up to
        // about 2.07e-6 passes, for 0.5 only 1e-9. A parse error fails the entry whatever the
        // values.
        if (ours.HasError() || std::fabs(mine - theirs) > 1e-9 * std::fmax(1.0, std::fabs(theirs))) {
            std::fprintf(stderr, "disagree on %s: %.12g vs %.12g (%s)\n", Corpus[i], mine, theirs,
                         f.Ascii[i].c_str());
            ok = false;
        }
    }
    return ok;
}

// Records items_per_second per benchmark name from plain iteration runs only, skipping aggregate
// rows such as means, then prints as the console reporter does.
class RateReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Rates;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            const auto it = r.counters.find("items_per_second");
            if (it != r.counters.end() && r.run_type == Run::RT_Iteration)
                Rates[r.benchmark_name()] = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

// Flags are consumed by Initialize first; the agreement check then runs before any timing, and a
// mismatch exits with 1 without benchmarking.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!corpusAgrees())
        return 1;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // operator[] yields 0 for a benchmark filtered out of the run, which the check before the
    // ratio catches.
    const double ours = reporter.Rates["BM_ZqParser"];
    const double peer = reporter.Rates["BM_MuParser"];
    std::printf("\nexpressions: %zu\nours:     %.0f expressions/s\nmuParser: %.0f expressions/s\n",
                std::size(Corpus), ours, peer);
    // E.g. 3.0 million against 2.0 million expressions per second prints 1.50, the stated target.
    if (ours > 0 && peer > 0)
        std::printf("ratio ours/muParser: %.2f (target 1.50)\n", ours / peer);
    benchmark::Shutdown();
    return 0;
}
