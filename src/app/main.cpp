#include <cstdio>

int main()
{
    std::puts("hockey " HOCKEY_VERSION);
    return 0;
}
