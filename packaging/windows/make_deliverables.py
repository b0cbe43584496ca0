"""Makes one program's Windows deliverables from its install component: the
stripped folder, its zip and the NSIS installer.

usage: make_deliverables.py --cmake CMAKE --build BUILD_DIR --component PROGRAM
           --stage FOLDER --zip ZIP --installer SETUP.exe --strip STRIP
           --makensis MAKENSIS --script installer.nsi --header installer.nsh --icon ICO
"""

import argparse
import os
import shutil
import subprocess
import sys


def run(*command, cwd=None):
    if subprocess.run(command, cwd=cwd).returncode != 0:
        sys.exit("Failed: " + " ".join(command))


def file_list(stage):
    """The installer's macros that install and remove exactly the folder's
    files; the font files go to the system's fonts instead, their licence
    stays."""
    files = sorted(os.path.relpath(os.path.join(folder, name), stage).replace(os.sep, "/")
                   for folder, _, names in os.walk(stage) for name in names)
    install, remove, folders = [], [], []
    for file in files:
        if file.startswith("font/") and file.endswith(".ttf"):
            continue
        folder = os.path.dirname(file)
        windows_file, windows_folder = file.replace("/", "\\"), folder.replace("/", "\\")
        target = "$INSTDIR" + ("\\" + windows_folder if folder else "")
        install.append(f'    SetOutPath "{target}"\n    File "{stage}/{file}"\n')
        remove.append(f'    Delete /REBOOTOK "$INSTDIR\\{windows_file}"\n')
        if folder and windows_folder not in folders:
            folders.append(windows_folder)
    remove += [f'    RMDir "$INSTDIR\\{folder}"\n' for folder in folders]
    return ("!macro ORVANA_INSTALL_FILES\n" + "".join(install) + "!macroend\n"
            "!macro ORVANA_REMOVE_FILES\n" + "".join(remove) + "!macroend\n")


def main():
    parser = argparse.ArgumentParser()
    for option in ("cmake", "build", "component", "stage", "zip", "installer", "strip",
                   "makensis", "script", "header", "icon"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    if not args.makensis or args.makensis.endswith("-NOTFOUND"):
        sys.exit("makensis was not found: install the Debian package nsis")

    shutil.rmtree(args.stage, ignore_errors=True)
    run(args.cmake, "--install", args.build, "--component", args.component, "--prefix", args.stage)
    # Release libraries still carry their symbol tables; a user needs none of
    # them, and they are most of the folder's size.
    for folder, _, names in os.walk(args.stage):
        for name in names:
            if name.endswith((".exe", ".dll")):
                run(args.strip, "--strip-unneeded", os.path.join(folder, name))

    if os.path.exists(args.zip):
        os.remove(args.zip)
    run(args.cmake, "-E", "tar", "cf", args.zip, "--format=zip", os.path.basename(args.stage),
        cwd=os.path.dirname(args.stage))

    files = args.stage + ".files.nsh"
    with open(files, "w", encoding="utf-8") as file:
        file.write(file_list(args.stage))
    run(args.makensis, "-V2", "-NOCD", f"-DSTAGE={args.stage}", f"-DFILES={files}",
        f"-DOUTFILE={args.installer}", f"-DHEADER={args.header}", f"-DICON={args.icon}", args.script)


if __name__ == "__main__":
    main()
