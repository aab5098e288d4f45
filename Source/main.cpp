/*
 * Hands the command line to the application object before running it, and deletes the object once
 * Run has returned.
 */
#include "app/SimApp.h"

int main(int argc, char** argv)
{
    auto* app = new SimApp();
    app->SetLaunchArguments(argc, argv);
    app->Run();
    delete app;
    return 0;
}
