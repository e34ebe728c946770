# Names the build by its content: the page and the service worker are written into the
# site with the digests of the game's files and of the page's own sources, so a browser
# keeps each build's files apart and may keep them for good, and with the game files'
# sizes for the loading bar.
#   cmake -DSOURCE=web -DSITE=build/web/web/site -P stamp_site.cmake
foreach(variable SOURCE SITE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "stamp_site: ${variable} is not set")
    endif()
endforeach()

# Each game file by its own content (the local server checks the same digest before it
# lets a browser keep a file for good), the build by all of them.
set(hashed "")
foreach(game js wasm data)
    file(SHA256 ${SITE}/tablefootball.${game} sum)
    string(SUBSTRING ${sum} 0 16 ${game}_hash)
    string(APPEND hashed "${sum}\n")
endforeach()
foreach(file ${SITE}/sound_worker.js ${SITE}/sound_worker.wasm ${SOURCE}/index.html
             ${SOURCE}/sw.js ${SOURCE}/privacy.html ${SOURCE}/manifest.webmanifest
             ${SOURCE}/icon.svg)
    file(SHA256 ${file} sum)
    string(APPEND hashed "${sum}\n")
endforeach()
string(SHA256 build_hash "${hashed}")
string(SUBSTRING ${build_hash} 0 16 build_hash)
file(SIZE ${SITE}/tablefootball.wasm wasm_bytes)
file(SIZE ${SITE}/tablefootball.data data_bytes)

foreach(name index.html sw.js)
    file(READ ${SOURCE}/${name} text)
    string(REPLACE "@BUILD_HASH@" ${build_hash} text "${text}")
    string(REPLACE "@JS_HASH@" ${js_hash} text "${text}")
    string(REPLACE "@WASM_HASH@" ${wasm_hash} text "${text}")
    string(REPLACE "@DATA_HASH@" ${data_hash} text "${text}")
    string(REPLACE "@WASM_BYTES@" ${wasm_bytes} text "${text}")
    string(REPLACE "@DATA_BYTES@" ${data_bytes} text "${text}")
    file(WRITE ${SITE}/${name}.new "${text}")
    file(RENAME ${SITE}/${name}.new ${SITE}/${name})
endforeach()
