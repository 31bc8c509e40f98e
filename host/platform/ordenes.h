// The exact texts the Windows adapter hands to PowerShell, reg.exe, netsh and cmd.exe for the
// installation, the removal and the firewall rule. Pure text, so tests on any system check them.
#pragma once

#include <string>
#include <vector>

namespace zelto::ordenes {

inline constexpr const char* CLAVE_DESINSTALAR =
    "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZeltoRorizedod";
inline constexpr const char* REGLA_FIREWALL = "Zelto Rorizedod (sincronizacion)";
inline constexpr const char* NOMBRE_PROGRAMA = "Zelto Préstamos";

// Inside a PowerShell single-quoted string a quote is written twice (a user named O'Brien).
inline std::string comillasSimples(std::string s) {
    for (std::size_t i = 0; (i = s.find('\'', i)) != std::string::npos; i += 2)
        s.insert(i, 1, '\'');
    return s;
}

// Makes or overwrites the shortcut `acceso` to `destino`, started in `carpeta`, with its first icon.
inline std::string guionAcceso(const std::string& acceso, const std::string& destino,
                               const std::string& carpeta) {
    return "$w = New-Object -ComObject WScript.Shell; $s = $w.CreateShortcut('" + comillasSimples(acceso) +
           "'); $s.TargetPath = '" + comillasSimples(destino) + "'; $s.WorkingDirectory = '" +
           comillasSimples(carpeta) + "'; $s.IconLocation = '" + comillasSimples(destino) +
           ",0'; $s.Description = '" + comillasSimples(NOMBRE_PROGRAMA) + "'; $s.Save()";
}

// cmd.exe with administrator rights after the system's consent prompt. Success also needs the
// script's own word, so that a PowerShell stand-in that runs nothing (wine has one) cannot pass.
inline std::string guionElevado(const std::string& argumentos) {
    return "$p = Start-Process -FilePath 'cmd.exe' -ArgumentList '" + comillasSimples(argumentos) +
           "' -Verb RunAs -WindowStyle Hidden -Wait -PassThru; "
           "if ($p.ExitCode -eq 0) { Write-Output 'zelto-hecho' }; exit $p.ExitCode";
}

// Every rule naming this program goes first, whatever its name; then the one sync rule.
inline std::string ordenPermitirFirewall(const std::string& programa, int puerto) {
    return "/c netsh advfirewall firewall delete rule name=all program=\"" + programa +
           "\" & netsh advfirewall firewall add rule name=\"" + REGLA_FIREWALL +
           "\" dir=in action=allow program=\"" + programa +
           "\" protocol=TCP localport=" + std::to_string(puerto) + " profile=any enable=yes";
}

inline std::string ordenQuitarFirewall() {
    return std::string("/c netsh advfirewall firewall delete rule name=\"") + REGLA_FIREWALL + "\"";
}

// Stops only the browser processes that use the client's own profile.
inline constexpr const char* GUION_CERRAR_NAVEGADORES =
    "Get-CimInstance Win32_Process -Filter \"Name='msedge.exe' or Name='chrome.exe'\" | Where-Object { "
    "$_.CommandLine -like '*\\ZeltoRorizedod\\Perfil*' } | ForEach-Object { Stop-Process -Id $_.ProcessId "
    "-Force -ErrorAction SilentlyContinue }";

// The removal's last step: ping waits about two seconds, while this process ends and lets go of
// its own file; then the folders go.
inline std::string lineaBorrarAlTerminar(const std::vector<std::string>& carpetas) {
    std::string linea = "cmd.exe /c ping -n 3 127.0.0.1 >nul";
    for (const std::string& c : carpetas)
        linea += " & rmdir /s /q \"" + c + "\"";
    return linea;
}

// reg.exe's arguments for one value of the uninstall entry.
inline std::vector<std::string> argumentosValor(const std::string& nombre, const std::string& tipo,
                                                const std::string& dato) {
    return {"add", CLAVE_DESINSTALAR, "/v", nombre, "/t", tipo, "/d", dato, "/f"};
}

} // namespace zelto::ordenes
