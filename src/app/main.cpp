#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>
#include "app/CommandLine.h"
#include "app/DataFolders.h"
#include "app/GoalClip.h"
#include "app/HeadlessRun.h"
#include "app/ShardMerge.h"
#include "app/Simulator.h"
#include "app/WindowRun.h"
#include "platform/services/MessageText.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine line;
    try {
        line = CommandLine::Parse(args);
    } catch (const std::invalid_argument& e) {
        std::cerr << "hockey: " << platform::OneLine(e.what()) << '\n';
        return 2;
    }
    if (line.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (line.version) {
        std::cout << "hockey " HOCKEY_VERSION "\n";
        return 0;
    }
    const std::string self = DataFolders::Executable(argv[0]);
    if (!line.clipFile.empty())
        return GoalClip::Run(line, self);
    if (!line.mergeDirs.empty())
        return ShardMerge::Run(line);
    if (line.simulate)
        return line.worker ? Simulator::RunWorker(line, self) : Simulator::Run(line, self);
    return line.headless ? RunHeadless(line, self) : RunWindow(line, self);
}
