// The program's entry: the application object runs the whole program.
#include "app/brelvantixapplication.h"

int main(int argc, char* argv[])
{
    BrelvantixApplication app(argc, argv);
    return app.Run(QCoreApplication::applicationFilePath());
}
