#pragma once
// The delimiters a project gives the expression evaluator: the comment pair and two extra bracket pairs,
// kept in the project's attributes. Every project, new or opened, gets the same defaults.

class TAppAttob;
class TZqParser;

// An empty comment pair becomes "[" "]" and an empty first bracket pair "{" "}" (a pair with one side
// empty counts as empty). The second bracket pair stays as it is: empty means none.
void FillDefaultDelimiters(TAppAttob& att);

// The six delimiters of the project into the evaluator.
void CopyDelimiters(const TAppAttob& att, TZqParser& parser);
