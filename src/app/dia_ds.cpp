/*
 * Starts the graphical program and returns its exit status.
 */
#include "app/gui/programa.h"

int main(int argc, char **argv)
{
    return diads::gui::executarPrograma(argc, argv);
}
