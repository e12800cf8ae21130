#pragma once
// A settings file in a temporary folder for the tests of this folder: written from UTF-8 text (stored as code
// page 936) and read back byte for byte.

#include "core/globals/global_var.h"
#include "core/text/cp936.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void write(const std::string& utf8Text) { std::ofstream(path, std::ios::binary) << cp936::gbk(utf8Text); }
    std::string read() const
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    testing_support::TempFolder temp{"calcora-settings"};
    std::string path = temp.path + "/settings.ini";
};
