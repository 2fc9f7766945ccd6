"""What the vendoring scripts share: fetching a pinned npm package and the command line around a build."""
import argparse
import os
import subprocess
import tarfile
import tempfile


def fetch(package, version, tmp):
    """Unpacks package@version (from `npm pack`) into tmp and returns the package folder."""
    subprocess.run(["npm", "pack", "--silent", f"{package}@{version}"], cwd=tmp, check=True, stdout=subprocess.DEVNULL)
    archive = next(f for f in os.listdir(tmp) if f.endswith(".tgz"))
    with tarfile.open(os.path.join(tmp, archive)) as tar:
        if hasattr(tarfile, "data_filter"):
            tar.extractall(tmp, filter="data")
        else:
            tar.extractall(tmp)
    return os.path.join(tmp, "package")


def main(description, package, version, build):
    """Runs build on the folder given with --package, or on the pinned version fetched into a temporary folder."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--package", help=f"unpacked {package} package folder")
    args = parser.parse_args()
    if args.package:
        build(args.package)
        return
    with tempfile.TemporaryDirectory() as tmp:
        build(fetch(package, version, tmp))
