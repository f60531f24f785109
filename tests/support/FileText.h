#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A whole file's bytes, or nothing when it cannot be read.
inline std::string FileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
