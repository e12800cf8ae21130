#pragma once
// TAppAttob: a project's attribute object, the data of its covers and its layout. Column widths are in
// centimetres (applied to the sheet only when XHK is above zero); the six delimiters go to the evaluator.

#include "core/store/zq_ob.h"

#include <string>

class TAppAttob : public TZqOb {
    ZQ_CLASS(TAppAttob)
public:
    ~TAppAttob() override;

    std::string BZDW; // compiling organisation
    std::string BZR;  // compiler
    std::string HDR;  // checker
    std::string JSDW; // client
    double DYRQ = 0;  // date printed on the covers
    std::string BZLB; // kind of estimate
    double XHK = 0;   // number column
    double GGK = 0;   // name column
    double JSK = 0;   // expression column
    double DWK = 0;   // unit column
    double BWK = 0;   // location column
    double SLK = 0;   // quantity column
    std::string MemB, MemE;   // in-line comment delimiters
    std::string Kua1B, Kua1E; // first extra bracket pair
    std::string Kua2B, Kua2E; // second extra bracket pair
    std::string DeFile;       // the quota-library group of the project
};
